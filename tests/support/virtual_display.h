#pragma once
// A virtual X server of a test's own (Xvfb), for the programs a test
// starts on it: to see their windows (xdotool) and to take the server away
// under them.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

namespace kavro::test {

class VirtualDisplay {
public:
    // Starts Xvfb on a display it picks itself; valid() says whether it runs.
    // -noreset: by default the server resets when its last client leaves,
    // and refuses connections while it does; a test's own probes (xdotool)
    // come and go while the program under test is still connecting.
    VirtualDisplay() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return;
        // -displayfd 1: the server writes its display's number on its output.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp", "-noreset"});
        if (!server_.waitForStarted()) return;
        static_cast<void>(
            QTest::qWaitFor([this] { return server_.canReadLine() || !running(); }, 20000));
        const QByteArray number = server_.readLine().trimmed();
        if (!number.isEmpty() && running()) name_ = ":" + QString::fromLatin1(number);
    }
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool valid() const { return !name_.isEmpty(); }
    // The display's name, for DISPLAY: ":N".
    QString name() const { return name_; }
    bool running() const { return server_.state() == QProcess::Running; }

    // Takes the server away under its clients, as when it dies. Ended with
    // SIGTERM, it removes its lock file and socket: one killed outright
    // leaves them behind.
    void stop() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }

    // The names of the windows shown on the display whose name matches
    // `pattern` (a regular expression), once there is one, or none after
    // `timeoutMs`.
    QStringList waitForWindows(const QString& pattern, int timeoutMs = 20000) const {
        QStringList names;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                names = shownWindows(pattern);
                return !names.isEmpty();
            },
            timeoutMs));
        return names;
    }

    QStringList shownWindows(const QString& pattern) const {
        QStringList names;
        const QString ids = run({"search", "--onlyvisible", "--name", pattern});
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
            names << run({"getwindowname", id}).trimmed();
        return names;
    }

private:
    QString run(const QStringList& arguments) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", name_);
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", arguments);
        if (!xdotool.waitForFinished(20000)) return {};
        return QString::fromUtf8(xdotool.readAllStandardOutput());
    }

    QProcess server_;
    QString name_;
};

}  // namespace kavro::test
