/*
 * Copies rectangles of a picture sheet onto a widget's X window through xcb, keeping the sheet on
 * the server as a pixmap. copy() checks the pixel layout once per X window id and makes a graphics
 * context with graphics exposures off. It uploads the sheet when there is no pixmap or the sheet's
 * cache key changed, sets or clears the context's clip from the visible region, then issues one
 * CopyArea. The members carry this state between calls, and release() frees the server objects and
 * resets them all.
 */
#include "platform/x11_copy.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <bit>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// The program's X connection, or nullptr when it does not run on X.
xcb_connection_t* xConnection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

constexpr std::uint8_t kDepth = 24;

// Whether the X window's pixels are laid out as a Format_RGB32 picture's on
// this machine: 24-bit true colour in 32-bit little-endian words, red in the
// third byte and blue in the first, rows padded to 32 bits.
bool takesRgb32(xcb_connection_t* c, xcb_window_t window) {
    // A byte-for-byte upload needs both the client and the server to order pixel bytes least
    // significant first. A failed reply reads as depth 0 or visual 0 and gives false.
    if constexpr (std::endian::native != std::endian::little) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const std::uint8_t depth = geometry ? geometry->depth : 0;
    const xcb_visualid_t visual = attributes ? attributes->visual : 0;
    std::free(geometry);
    std::free(attributes);
    if (depth != kDepth) return false;

    bool wordsOf32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            wordsOf32 = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!wordsOf32) return false;
    // The window's visual must be true colour with red, green and blue in the upper, middle and
    // lower bytes of the word. A visual found on no screen gives false.
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xFF0000 && v.data->green_mask == 0x00FF00 &&
                           v.data->blue_mask == 0x0000FF;
    return false;
}

}  // namespace

X11Copy::~X11Copy() {
    release();
}

void X11Copy::release() {
    // Without an X connection nothing can be freed on the server, but the fields are still reset.
    if (xcb_connection_t* c = xConnection()) {
        if (pixmap_) xcb_free_pixmap(c, pixmap_);
        if (gc_) xcb_free_gc(c, gc_);
    }
    window_ = 0;
    direct_ = false;
    gc_ = 0;
    clipped_ = false;
    pixmap_ = 0;
    sheetKey_ = 0;
}

bool X11Copy::copy(QWidget& window, const QImage& sheet, const QRect& from, const QPoint& to,
                   const QRegion& visible) {
    xcb_connection_t* c = xConnection();
    if (!c || window.devicePixelRatio() != 1) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A new id means the old context was made for another window, so everything is released and
    // the new window's layout is tested again.
    if (id != window_) {  // the first copy, or the window was made anew
        release();
        window_ = id;
        direct_ = takesRgb32(c, id);
        if (direct_) {
            // No expose events for the parts of the pixmap a copy cannot
            // read: it has none, and each would wake the program up.
            const std::uint32_t noExposures = 0;
            gc_ = xcb_generate_id(c);
            xcb_create_gc(c, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        }
    }
    if (!direct_) return false;
    // A failed upload leaves pixmap_ at 0, so the next copy tries the upload again.
    if ((!pixmap_ || sheet.cacheKey() != sheetKey_) && !upload(sheet)) return false;

    const QRect target(to, from.size());
    // An empty target or visible region sends nothing, yet reports success once the sheet is on
    // the server.
    if (visible.isEmpty() || target.isEmpty()) return true;
    clipTo(visible, target);
    // X coordinates are 16-bit; upload keeps the sheet within 32767 pixels a side, so source
    // offsets fit.
    xcb_copy_area(c, pixmap_, window_, gc_, static_cast<std::int16_t>(from.x()),
                  static_cast<std::int16_t>(from.y()), static_cast<std::int16_t>(to.x()),
                  static_cast<std::int16_t>(to.y()), static_cast<std::uint16_t>(from.width()),
                  static_cast<std::uint16_t>(from.height()));
    xcb_flush(c);
    return true;
}

bool X11Copy::upload(const QImage& sheet) {
    xcb_connection_t* c = xConnection();
    if (pixmap_) xcb_free_pixmap(c, pixmap_);
    pixmap_ = 0;
    sheetKey_ = 0;
    // The sheet goes in one request: a small picture (the emblem's is 78 KB).
    const QImage pixels = sheet.convertToFormat(QImage::Format_RGB32);
    // The maximum request length counts 4-byte units. With 65535 units a request holds 262140
    // bytes, so a 200 by 100 sheet (80000 bytes plus this 24-byte header) fits.
    constexpr std::size_t kPutImageHeader = 24;
    const auto bytes = static_cast<std::size_t>(pixels.sizeInBytes());
    if (pixels.isNull() || pixels.width() > 32767 || pixels.height() > 32767 ||
        bytes + kPutImageHeader > std::size_t{xcb_get_maximum_request_length(c)} * 4)
        return false;

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // The checked request waits for the server's answer, so a refused pixmap is known here rather
    // than as a later error.
    if (xcb_generic_error_t* error = xcb_request_check(
            c, xcb_create_pixmap_checked(c, kDepth, pixmap, window_,
                                         static_cast<std::uint16_t>(pixels.width()),
                                         static_cast<std::uint16_t>(pixels.height())))) {
        std::free(error);
        return false;
    }
    pixmap_ = pixmap;
    sheetKey_ = sheet.cacheKey();
    // The context's clip also applies to PutImage. A clip left from an earlier copy would leave
    // parts of the new pixmap unwritten.
    if (clipped_) {
        const std::uint32_t none = XCB_NONE;
        xcb_change_gc(c, gc_, XCB_GC_CLIP_MASK, &none);
        clipped_ = false;
    }
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_,
                  static_cast<std::uint16_t>(pixels.width()),
                  static_cast<std::uint16_t>(pixels.height()), 0, 0, 0, kDepth,
                  static_cast<std::uint32_t>(bytes), pixels.constBits());
    return true;
}

void X11Copy::clipTo(const QRegion& visible, const QRect& target) {
    xcb_connection_t* c = xConnection();
    if (visible != QRegion(target)) {
        std::vector<xcb_rectangle_t> clip;
        for (const QRect& r : visible)
            clip.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                            static_cast<std::uint16_t>(r.width()),
                            static_cast<std::uint16_t>(r.height())});
        // The rectangles are in window coordinates with the clip origin at 0,0, the same space as
        // the copy's destination.
        xcb_set_clip_rectangles(c, XCB_CLIP_ORDERING_UNSORTED, gc_, 0, 0,
                                static_cast<std::uint32_t>(clip.size()), clip.data());
        clipped_ = true;
    } else if (clipped_) {
        // The copy is exactly the visible part: no clip is needed.
        const std::uint32_t none = XCB_NONE;
        xcb_change_gc(c, gc_, XCB_GC_CLIP_MASK, &none);
        clipped_ = false;
    }
}

}  // namespace platform
