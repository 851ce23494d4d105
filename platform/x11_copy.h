#pragma once
// The form's block copy on X. The picture sheet that the copies come from is
// put on the X server once, as a pixmap of the window's depth; each copy is
// then one small request that copies a rectangle of it onto the window, with
// no picture data sent. The pixmap is made anew when the sheet or the X
// window changes, and freed with this object.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>

class QWidget;

namespace platform {

class X11Copy {
public:
    X11Copy() = default;
    X11Copy(const X11Copy&) = delete;
    X11Copy& operator=(const X11Copy&) = delete;
    ~X11Copy();

    // Copies the rectangle `from` of `sheet` onto the X window of `window`
    // (a top-level widget) with its top-left corner at `to`, drawing nothing
    // outside `visible` (window coordinates), and sends the request at once.
    // False where that cannot be done: not on X, a scaled window, a window
    // whose pixels are not 24-bit true colour laid out as Format_RGB32.
    bool copy(QWidget& window, const QImage& sheet, const QRect& from, const QPoint& to,
              const QRegion& visible);

private:
    // Frees what was made on the server and forgets the window.
    void release();
    // Puts `sheet` into a new pixmap; false if the server turns it down.
    bool upload(const QImage& sheet);
    void clipTo(const QRegion& visible, const QRect& target);

    // The X window the graphics context was made for, and whether it takes
    // the direct copy at all.
    std::uint32_t window_ = 0;
    bool direct_ = false;
    std::uint32_t gc_ = 0;
    // Whether the context clips now: it does only while a windowed control
    // covers part of a copy.
    bool clipped_ = false;
    // The sheet on the server, and the key of the picture it was made from.
    std::uint32_t pixmap_ = 0;
    qint64 sheetKey_ = 0;
};

}  // namespace platform
