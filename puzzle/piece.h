#pragma once
// One of the nine pieces of the board: six disks and three bases.

#include <cstdint>
#include <string>

namespace kavro {

// The letter that stands for "no piece" in a link.
inline constexpr char kNone = 'X';

struct Rect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    constexpr bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Piece {
    char letter = kNone;  // A to F for the disks, smallest first; L, M, R for the bases
    std::int32_t left = 0, top = 0;
    std::int32_t width = 0, height = 0;  // fixed
    bool visible = true;
    bool draggable = false;
    // Two letters: the piece directly below, then the piece directly above;
    // 'X' where there is none. Empty until the first level layout.
    std::string link;

    bool isBase() const { return letter == 'L' || letter == 'M' || letter == 'R'; }
    Rect rect() const { return {left, top, width, height}; }
    char below() const { return link.size() == 2 ? link[0] : kNone; }
    char above() const { return link.size() == 2 ? link[1] : kNone; }
};

// The rule of the sizes: a piece `width` wide may rest only on a wider one,
// the widths compared as signed integers.
constexpr bool mayRestOn(std::int32_t width, std::int32_t belowWidth) {
    return width < belowWidth;
}

// Where a disk `width` by `height` stands once put on `target`: centred on
// it, each halving dropping the remainder, its last row right above the
// target's first row.
constexpr Rect placeOn(const Rect& target, std::int32_t width, std::int32_t height) {
    return {target.left + target.width / 2 - width / 2, target.top - height, width, height};
}

}  // namespace kavro
