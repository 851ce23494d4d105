#pragma once
// What a real X server shows: a screenshot of the whole screen taken by
// another program (ImageMagick's import) while this one is blocked, and
// how the window manager has framed a window.

#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

class QWidget;

namespace kavro::test {

class Screenshots {
public:
    // Empty when import is missing: the test skips itself then.
    Screenshots();
    bool available() const { return !import_.isEmpty() && dir_.isValid(); }

    // The whole screen, taken by `import` while this process sleeps without
    // handling any event, for at least two seconds; a null image when no
    // screenshot came within thirty.
    QImage whileBlocked(const QString& name);
    // The same, cut to a window's client area.
    QImage windowWhileBlocked(const QString& name, const QWidget& window);

private:
    QTemporaryDir dir_;
    QString import_;
};

// "x,y wxh", for messages.
QString describe(const QRect& r);
// Whether the window manager has framed the window: its frame is known.
bool framed(const QWidget& w);

}  // namespace kavro::test
