/*
 * Takes screenshots with the external import tool, found on the path at construction, into a
 * temporary directory. whileBlocked starts a detached shell that waits half a second, captures the
 * root window into a .part file and renames it only after a successful capture, so the final name
 * appears only for a complete file. Meanwhile this thread sleeps without handling events for at
 * least two seconds and until that file exists, giving up after thirty. windowWhileBlocked crops
 * the shot to the widget's client area, placed by its global position.
 */
#include "screen.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <chrono>
#include <thread>

namespace kavro::test {

using namespace std::chrono_literals;

Screenshots::Screenshots() : import_(QStandardPaths::findExecutable("import")) {}

QImage Screenshots::whileBlocked(const QString& name) {
    if (!available()) return QImage();
    const QString part = dir_.filePath(name + ".part.png");
    const QString done = dir_.filePath(name + ".png");
    const QString command = QStringLiteral("sleep 0.5; '%1' -window root '%2' && mv '%2' '%3'")
                                .arg(import_, part, done);
    if (!QProcess::startDetached("sh", {"-c", command})) return QImage();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 2s || !QFile::exists(done)) {
        std::this_thread::sleep_for(50ms);
        if (std::chrono::steady_clock::now() - start > 30s) return QImage();
    }
    return QImage(done).convertToFormat(QImage::Format_RGB32);
}

QImage Screenshots::windowWhileBlocked(const QString& name, const QWidget& window) {
    const QImage shot = whileBlocked(name);
    if (shot.isNull()) return shot;
    return shot.copy(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool framed(const QWidget& w) {
    return w.frameGeometry() != w.geometry();
}

}  // namespace kavro::test
