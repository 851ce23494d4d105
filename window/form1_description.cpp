#include "window/form1_description.h"

#include <array>

#include "puzzle/board.h"
#include "puzzle/disk_look.h"

namespace kavro::form1 {

namespace {

using platform::TBevelShape;
using platform::TBevelStyle;
using platform::TShapeType;
using K = ControlKind;

// The table reads best one control to a line or two: keep the formatter off it.
// clang-format off

// The pole behind a base: silver with an olive outline, marked for the
// game's recolouring.
constexpr ControlDescription pole(const char* name, char base) {
    const Rect r = Board::poleRect(base);
    return {.name = name, .kind = K::Shape, .rect = {r.left, r.top, r.width, r.height},
            .brush = clSilver, .pen = clOlive, .tag = 1};
}
// The pieces take their place and size from the board (piece_shape.h).
constexpr ControlDescription base(const char* name) {
    return {.name = name, .kind = K::Piece, .shapeType = TShapeType::stRoundRect,
            .brush = clSilver, .pen = clOlive, .tag = 1};
}
// A disk: its colour from the disks' one table, a black outline.
constexpr ControlDescription disk(const char* name) {
    return {.name = name, .kind = K::Piece, .shapeType = TShapeType::stRoundRect,
            .brush = diskLook(name[0])->colour, .pen = clBlack};
}
constexpr ControlDescription button(const char* name, ControlKind kind, int left,
                                    const char* caption, const char* hint, int tabOrder,
                                    bool enabled = true) {
    return {.name = name, .kind = kind, .rect = {left, 280, 89, 29}, .caption = caption,
            .hint = hint, .showHint = hint != nullptr,
            .tabOrder = tabOrder, .enabled = enabled};
}

const std::array kControls{
    ControlDescription{.name = "Bevel1", .kind = K::Bevel, .rect = {1, 2, 526, 55},
                       .bevelStyle = TBevelStyle::bsRaised},
    ControlDescription{.name = "Bevel4", .kind = K::Bevel, .rect = {244, 7, 48, 46}},
    ControlDescription{.name = "Bevel3", .kind = K::Bevel, .rect = {0, 60, 529, 213},
                       .bevelShape = TBevelShape::bsFrame},
    ControlDescription{.name = "Bevel2", .kind = K::Bevel, .rect = {172, 16, 45, 25}},
    pole("Shape3", 'R'),
    pole("Shape2", 'M'),
    pole("Shape1", 'L'),
    base("L"),
    disk("F"),
    disk("E"),
    disk("D"),
    disk("C"),
    disk("B"),
    base("M"),
    base("R"),
    ControlDescription{.name = "Label1", .kind = K::Label, .rect = {20, 20, 142, 19},
                       .caption = "Nombre d'essais : ", .fontPixels = 16, .bold = true},
    // Its hint is never shown: a label shows none.
    ControlDescription{.name = "Label_Essais", .kind = K::Label, .rect = {176, 20, 4, 16},
                       .caption = "", .hint = "Le nombre de vos tentatives"},
    disk("A"),
    ControlDescription{.name = "Label3", .kind = K::Label, .rect = {311, 20, 159, 19},
                       .caption = "Nombre de disques :", .fontPixels = 16, .bold = true},
    ControlDescription{.name = "Image1", .kind = K::Image, .rect = {136, 68, 241, 81},
                       .visible = false},
    ControlDescription{.name = "Image2", .kind = K::Image, .rect = {248, 10, 40, 40}},
    button("BBQuitter", K::BitBtnClose, 436, nullptr, "Quitter le jeu", 0),
    button("BDemarrer", K::Button, 3, "&Jouer", "Commencer une nouvelle partie", 1),
    ControlDescription{.name = "SpinEdit1", .kind = K::SpinEdit, .rect = {483, 16, 33, 26},
                       .tabOrder = 2},
    button("BBAide", K::BitBtnHelp, 220, nullptr, nullptr, 3),
    button("BSolution", K::Button, 328, "&Solution", "Choisissez la vitesse et validez", 4),
    button("BAbandon", K::Button, 111, "A&bandonner", nullptr, 5, false),
};

// clang-format on

}  // namespace

std::span<const ControlDescription> controls() {
    return kControls;
}

}  // namespace kavro::form1
