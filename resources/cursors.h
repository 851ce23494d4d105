#pragma once
// The two drag pointers: 32 x 32 pictures in black, white and transparent,
// embedded in kavro_resources under the names of names.h, and their hot
// spots, which a picture file cannot carry on its own. Each is also drawn at 64 x 64, from the same
// description, for desktops that scale by 2; its hot spot is then twice as
// far from the corner, in the picture's own pixels.

#include "resources/names.h"

namespace kavro::res {

// An arrow pointing up and left over a small blank box; it points with its tip.
inline constexpr int kDragHotX = 0;
inline constexpr int kDragHotY = 0;

// A ring crossed by a bar, drawn in the same corner as the arrow so that the
// pointer does not jump when the drag leaves an accepting piece.
inline constexpr int kNoDropHotX = 2;
inline constexpr int kNoDropHotY = 2;

}  // namespace kavro::res
