#include "platform/display.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Held {
    QtMsgType type;
    QString text;
};

// Set once, before the application object exists; read by the handler,
// which Qt may call from any thread.
DisplayMessages messages;
QtMessageHandler previous = nullptr;
std::atomic<bool> opening{false};
std::atomic<bool> lostSaid{false};
std::mutex heldLock;
std::vector<Held> held;

// The command line Qt gets: the program's name alone. It must outlive the
// application object.
int qtArgc = 1;
char* qtArgv[] = {nullptr, nullptr};

// Whether Qt's message says that the connection to the display's server
// broke. Qt's xcb plugin: "The X11 connection broke (error N). Did the X11
// server die?"
bool IsConnectionLost(const QString& qtMessage) {
    return qtMessage.startsWith(QLatin1String("The X11 connection broke"));
}

void WriteLine(const std::string& line) {
    if (line.empty()) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (opening) {
        // Qt cannot open the display and is about to abort.
        const std::lock_guard<std::mutex> lock(heldLock);
        held.push_back({type, text});
        if (type == QtFatalMsg) {
            std::vector<std::string> said;
            for (const Held& h : held) said.push_back(h.text.toStdString());
            WriteLine(messages.noDisplay ? messages.noDisplay(said) : std::string());
            std::_Exit(messages.noDisplayExitCode);
        }
        return;
    }
    if (IsConnectionLost(text)) {
        if (!lostSaid.exchange(true)) WriteLine(messages.connectionLost);
        return;
    }
    if (previous) previous(type, context, text);
}

}  // namespace

namespace detail {

char** BeginOpening(DisplayMessages given, char* programName, int*& argc) {
    messages = std::move(given);
    qtArgv[0] = programName;
    argc = &qtArgc;
    opening = true;
    QtMessageHandler before = qInstallMessageHandler(Handler);
    if (before != Handler) previous = before;
    return qtArgv;
}

void EndOpening() {
    opening = false;
    std::vector<Held> lines;
    {
        const std::lock_guard<std::mutex> lock(heldLock);
        lines.swap(held);
    }
    if (previous)
        for (const Held& h : lines) previous(h.type, QMessageLogContext(), h.text);
}

}  // namespace detail

void UseFrenchQtTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace platform
