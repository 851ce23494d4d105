#pragma once
// The two drag pointers: 32 x 32 pictures in black, white and transparent,
// embedded in kavro_resources, and their hot spots, which a picture file
// cannot carry on its own.

namespace kavro::res {

// An arrow pointing up and left over a small blank box; it points with its tip.
inline constexpr char kDragCursor[] = ":/kavro/crDrag.png";
inline constexpr int kDragHotX = 0;
inline constexpr int kDragHotY = 0;

// A ring crossed by a bar, drawn in the same corner as the arrow so that the
// pointer does not jump when the drag leaves an accepting piece.
inline constexpr char kNoDropCursor[] = ":/kavro/crNoDrop.png";
inline constexpr int kNoDropHotX = 2;
inline constexpr int kNoDropHotY = 2;

}  // namespace kavro::res
