// The board's fixed sizes and places, the rule of the sizes and where a move
// puts a disk, as the game's window and the solution program both read them.

#include <gtest/gtest.h>

#include <string>

#include "puzzle/board.h"
#include "puzzle/piece.h"

namespace kavro::test {
namespace {

TEST(FixedPlaces, WidthsGrowBySixteenFromThirtyThreeAndEveryBaseIsWider) {
    const std::string letters = "ABCDEFLMR";
    const std::int32_t widths[] = {33, 49, 65, 81, 97, 113, 129, 129, 129};
    for (std::size_t i = 0; i < letters.size(); ++i)
        EXPECT_EQ(Board::widthOf(letters[i]), widths[i]) << letters[i];
    for (char none : {'X', 'G', 'a', 'l', '\0'}) EXPECT_EQ(Board::widthOf(none), 0) << int(none);
}

TEST(FixedPlaces, BasesAndPolesStandWhereTheWindowShowsThem) {
    struct Row {
        char base;
        Rect rect, pole;
        std::int32_t centre;
    };
    const Row rows[] = {
        {'L', {16, 228, 129, 25}, {72, 76, 17, 153}, 80},
        {'M', {200, 228, 129, 25}, {256, 76, 17, 153}, 264},
        {'R', {384, 228, 129, 25}, {440, 76, 17, 153}, 448},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Board::baseRect(row.base), row.rect) << row.base;
        EXPECT_EQ(Board::poleRect(row.base), row.pole) << row.base;
        // One centre column for the base and its pole; the pole's last row is
        // the base's first.
        EXPECT_EQ(row.rect.left + 64, row.centre);
        EXPECT_EQ(row.pole.left + 8, row.centre);
        EXPECT_EQ(row.pole.top + row.pole.height - 1, row.rect.top);
    }
    for (char none : {'A', 'F', 'X', 'l'}) {
        EXPECT_EQ(Board::baseRect(none), Rect{}) << none;
        EXPECT_EQ(Board::poleRect(none), Rect{}) << none;
    }
}

TEST(FixedPlaces, TheBoardIsBuiltWithThem) {
    const Board board;
    for (const Piece& p : board.pieces()) {
        EXPECT_EQ(p.width, Board::widthOf(p.letter)) << p.letter;
        EXPECT_EQ(p.height, Board::kPieceHeight) << p.letter;
        if (p.isBase()) EXPECT_EQ(p.rect(), Board::baseRect(p.letter)) << p.letter;
    }
    EXPECT_EQ(Board::kPieceHeight, 25);
    EXPECT_EQ(Board::kLayoutStep, 24);
}

TEST(FixedPlaces, ADiskRestsOnlyOnAWiderPiece) {
    struct Case {
        std::int32_t width, below;
        bool rests;
    };
    const Case cases[] = {
        {33, 49, true},    {49, 33, false},  {33, 33, false}, {113, 129, true},
        {129, 129, false}, {-1, 0, true},    {0, -1, false},  {-5, -4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayRestOn(c.width, c.below), c.rests) << c.width << " on " << c.below;
}

TEST(FixedPlaces, APlacedDiskIsCentredRightAboveItsTarget) {
    // The places of the worked example of three disks, each move from the
    // target's place at that moment.
    struct Case {
        char disk;
        Rect target;
        std::int32_t left, top;
    };
    const Rect l = Board::baseRect('L'), m = Board::baseRect('M'), r = Board::baseRect('R');
    const Case cases[] = {
        {'A', r, 432, 203},
        {'B', m, 240, 203},
        {'A', {240, 203, 49, 25}, 248, 178},
        {'C', r, 416, 203},
        {'A', l, 64, 203},
        {'B', {416, 203, 65, 25}, 424, 178},
        {'A', {424, 178, 49, 25}, 432, 153},
    };
    for (const Case& c : cases) {
        const std::int32_t width = Board::widthOf(c.disk);
        EXPECT_EQ(placeOn(c.target, width, Board::kPieceHeight),
                  (Rect{c.left, c.top, width, Board::kPieceHeight}))
            << c.disk << " onto " << c.target.left << "," << c.target.top;
    }
    // On a bare base, every disk takes the column of the laid-out tower.
    for (char disk = 'A'; disk <= 'F'; ++disk)
        EXPECT_EQ(placeOn(l, Board::widthOf(disk), 25).left, 64 - 8 * (disk - 'A')) << disk;
}

}  // namespace
}  // namespace kavro::test
