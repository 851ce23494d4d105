#pragma once
// The names of the game's resources, each written here and nowhere else in
// the code: the two files that the program looks for in its own folder, and
// the pictures embedded in kavro_resources. The picture generator writes
// each picture under the name that follows kPictureFolder. (The build lists
// the same file names for the files it makes.)

namespace kavro::res {

// Beside the program, in its own folder.
inline constexpr char kHelpFileName[] = "KAVRO99.HLP";
inline constexpr char kCompanionFileName[] = "SOLKAVRO.EXE";

// Where kavro_resources embeds the pictures.
inline constexpr char kPictureFolder[] = ":/kavro/";
// The program's icon: 32 x 32, at most 16 colours, transparent ground.
inline constexpr char kMainIcon[] = ":/kavro/MAINICON.png";
// Button glyphs, 36 x 18: the enabled picture left, the greyed one right.
// The colour of the lower-left pixel (0, 17) stands for transparent.
inline constexpr char kCloseGlyph[] = ":/kavro/BBCLOSE.png";
inline constexpr char kHelpGlyph[] = ":/kavro/BBHELP.png";
// The level selector's arrows, 9 x 6, black on a transparent ground.
inline constexpr char kSpinUp[] = ":/kavro/SPINUP.png";
inline constexpr char kSpinDown[] = ":/kavro/SPINDOWN.png";
// The emblem's picture sheet: 241 x 81, 8-bit palette bitmap.
inline constexpr char kEmblemSheet[] = ":/kavro/EMBLEM.bmp";
// The two drag pointers (cursors.h), each also drawn twice as large.
inline constexpr char kDragCursor[] = ":/kavro/crDrag.png";
inline constexpr char kDragCursor2x[] = ":/kavro/crDrag@2x.png";
inline constexpr char kNoDropCursor[] = ":/kavro/crNoDrop.png";
inline constexpr char kNoDropCursor2x[] = ":/kavro/crNoDrop@2x.png";
// The program's icon at one of kIconSizes (pictures.h); %1 is the size.
inline constexpr char kIconPattern[] = ":/kavro/icons/kavro-%1.png";

}  // namespace kavro::res
