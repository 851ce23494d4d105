#pragma once
// A palette picture drawn one pixel at a time. Every picture of the game is
// small and hard-edged, so it is drawn with palette indices, never with
// antialiased strokes: what the tables say is exactly what lands in the file.

#include <QImage>
#include <QList>
#include <QRgb>

#include <initializer_list>
#include <span>
#include <utility>

namespace kavro::resgen {

// Which palette index a letter of a drawn-out picture stands for.
using Legend = std::initializer_list<std::pair<char, int>>;

class PixelCanvas {
public:
    PixelCanvas(int width, int height, const QList<QRgb>& palette, int ground);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int at(int x, int y) const { return image_.pixelIndex(x, y); }
    bool contains(int x, int y) const { return image_.rect().contains(x, y); }

    void set(int x, int y, int index);
    // Both corners included, as the picture descriptions give them.
    void fill(int left, int top, int right, int bottom, int index);
    // One-pixel lines on the chosen sides of the rectangle, both corners included.
    void outline(int left, int top, int right, int bottom, int index, bool topSide, bool leftSide,
                 bool rightSide, bool bottomSide);
    // Copies a picture drawn out as text, one string per row with (left, top) as
    // its first letter. Letters missing from the legend (a blank, say) leave
    // the pixel as it is.
    void paint(int left, int top, std::span<const char* const> rows, Legend legend);

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

}  // namespace kavro::resgen
