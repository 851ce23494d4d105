#include "platform/guarded.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "platform/application.h"
#include "platform/drag_controller.h"
#include "platform/message_dialog.h"

namespace platform {

QString CurrentErrorMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erreur inattendue");
    }
}

void ReportError(const QString& message) {
    if (Application* app = Application::instance()) {
        app->ShowException(message);
        return;
    }
    // A program on a plain QApplication (the tests of single controls) gets
    // the same box under the application's name.
    CancelDrag();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", ReportText(message).toLocal8Bit().constData());
        return;
    }
    TitledMessageDlg(QCoreApplication::applicationName(), ReportText(message), mtError, mbOK);
}

}  // namespace platform
