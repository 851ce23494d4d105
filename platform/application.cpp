#include "platform/application.h"

#include <unistd.h>

#include <QWidget>
#include <cstdio>
#include <vector>

#include "platform/drag_controller.h"
#include "platform/guarded.h"
#include "platform/message_dialog.h"

namespace platform {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), title_(ProgramTitle()) {
    // Only the name: a display name would be appended to every window title.
    setApplicationName(title_);
}

Application::~Application() = default;

Application* Application::instance() {
    return qobject_cast<Application*>(QCoreApplication::instance());
}

bool Application::HelpCommand(int command, long data) {
    if (helpFile_.isEmpty() || !helpEngine_) return false;
    return helpEngine_->command(mainForm_, helpFile_, command, data);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // The last resort: the platform's own call sites catch the errors of the
    // program's handlers (guarded.h); one that escapes elsewhere still ends
    // its event here and is shown.
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        message = CurrentErrorMessage();
    }
    // Out of the handler: the report runs an event loop of its own, which
    // may meet further errors.
    ShowException(message);
    return false;
}

void Application::ShowException(const std::exception& e) {
    ShowException(QString::fromUtf8(e.what()));
}

void Application::ShowException(const QString& message) {
    CancelDrag();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    TitledMessageDlg(Title(), ReportText(message), mtError, mbOK);
}

QString TitleFromPath(const QString& path) {
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

QString ProgramTitle() {
    // Only shown: the name Qt finds from the command line will do when the
    // system cannot tell the program's file.
    if (const std::optional<QByteArray> file = ProgramFile())
        return TitleFromPath(DisplayPath(*file));
    return TitleFromPath(QCoreApplication::applicationFilePath());
}

QString ReportText(const QString& message) {
    if (message.isEmpty()) return message;
    const QList<uint> codes = message.toUcs4();
    return codes.back() > uint{'.'} ? message + u'.' : message;
}

QByteArray FolderOf(const QByteArray& path) {
    return path.left(path.lastIndexOf('/') + 1);
}

std::optional<QByteArray> ProgramFile() {
    // The kernel's own record of the file, whatever argv[0] or the current
    // folder say. It fails with ENAMETOOLONG for a path beyond PATH_MAX and
    // with ENOENT without /proc; guessing then (from argv[0] or the PATH)
    // could name another program's folder.
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n <= 0) return std::nullopt;
        if (static_cast<size_t>(n) < buffer.size()) {
            QByteArray path(buffer.data(), n);
            // Only a full path names the file whatever the current folder.
            if (!path.startsWith('/')) return std::nullopt;
            return path;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<QByteArray> ProgramFolder() {
    const std::optional<QByteArray> file = ProgramFile();
    if (!file) return std::nullopt;
    return FolderOf(*file);
}

QString DisplayPath(const QByteArray& path) {
    return QString::fromUtf8(path);
}

void ShowFatalError(const QString& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "Erreur d'application: %s\n", text.toLocal8Bit().constData());
        return;
    }
    TitledMessageDlg(QStringLiteral("Erreur d'application"), text, mtError, mbOK);
}

}  // namespace platform
