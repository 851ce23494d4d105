#pragma once
// The stored description of the main window: the window's own settings and
// its controls in creation order, which is also their stacking order.

#include <QRect>
#include <span>

#include "platform/bevel.h"
#include "platform/colors.h"
#include "platform/shape.h"
#include "puzzle/colour.h"

namespace kavro {

enum class ControlKind {
    Bevel,
    Shape,
    Piece,
    Label,
    Image,
    BitBtnClose,
    BitBtnHelp,
    Button,
    SpinEdit
};

struct ControlDescription {
    const char* name;
    ControlKind kind;
    // Place and size; the pieces take theirs from the board.
    QRect rect = QRect();
    // Bevels.
    platform::TBevelShape bevelShape = platform::TBevelShape::bsBox;
    platform::TBevelStyle bevelStyle = platform::TBevelStyle::bsLowered;
    // Shapes and pieces.
    platform::TShapeType shapeType = platform::TShapeType::stRectangle;
    platform::TColor brush = platform::clWhite;
    platform::TColor pen = platform::clBlack;
    int tag = 0;
    // Labels and buttons. A font height of 0 means the window's font.
    const char* caption = nullptr;
    int fontPixels = 0;
    bool bold = false;
    const char* hint = nullptr;
    bool showHint = false;
    int tabOrder = -1;
    bool enabled = true;
    bool visible = true;
};

namespace form1 {

inline constexpr const char* kCaption = "Les tours de Kavro   V. 99.06   par l'atelier Kavro";
inline constexpr int kClientWidth = 528;
inline constexpr int kClientHeight = 314;
// The window's colour is the ground the board stands on.
inline constexpr platform::TColor kColor = kWindowColour;

std::span<const ControlDescription> controls();

}  // namespace form1

}  // namespace kavro
