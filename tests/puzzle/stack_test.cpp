// The stacks read from the links: the disks on a base and the top of its stack.

#include <gtest/gtest.h>

#include "puzzle/stack.h"
#include "support_board.h"

namespace kavro::test {
namespace {

TEST_F(GameTest, StacksFollowTheMoves) {
    // A reference, so it reflects the moves played further down.
    const Board& board = game.board();
    EXPECT_EQ(disksOn(board, 'L'), "CBA");
    EXPECT_EQ(disksOn(board, 'M'), "");
    // topOf gives the top disk of a stack, or the base's own letter when the stack is bare, as for
    // M and R.
    EXPECT_EQ(kavro::topOf(board, 'L'), 'A');
    EXPECT_EQ(kavro::topOf(board, 'M'), 'M');
    EXPECT_EQ(kavro::topOf(board, 'R'), 'R');

    game.BDemarrerClick();
    // A to R, B to M, then A onto B: C stays on L, B and A sit on M, and R is bare again.
    ASSERT_TRUE(play(game, "AR BM AB"));
    EXPECT_EQ(disksOn(board, 'L'), "C");
    EXPECT_EQ(disksOn(board, 'M'), "BA");
    EXPECT_EQ(disksOn(board, 'R'), "");
    EXPECT_EQ(kavro::topOf(board, 'L'), 'C');
    EXPECT_EQ(kavro::topOf(board, 'M'), 'A');
    EXPECT_EQ(kavro::topOf(board, 'R'), 'R');
    EXPECT_EQ(baseOf(board, 'C'), 'L');
    EXPECT_EQ(baseOf(board, 'B'), 'M');
    EXPECT_EQ(baseOf(board, 'A'), 'M');
}

TEST_F(GameTest, OnlyAVisibleDiskHasABase) {
    // At level 3 the disks D to F are hidden; they, the bases and unknown letters all have no
    // base.
    for (char letter : {'D', 'E', 'F', 'L', 'M', 'R', 'X', '\0'})
        EXPECT_EQ(baseOf(game.board(), letter), kNone) << letter;
}

TEST_F(GameTest, StacksOfSixDisks) {
    // At level 6 all six disks stand on L with F at the bottom.
    chooseLevel(6);
    EXPECT_EQ(disksOn(game.board(), 'L'), "FEDCBA");
    EXPECT_EQ(kavro::topOf(game.board(), 'L'), 'A');
}

TEST_F(GameTest, StacksOnlyForBases) {
    // Disks and unknown letters are not bases: no stack, and topOf gives kNone.
    for (char letter : {'A', 'C', 'F', 'X', '1', '\0'}) {
        EXPECT_EQ(disksOn(game.board(), letter), "") << letter;
        EXPECT_EQ(kavro::topOf(game.board(), letter), kNone) << letter;
    }
}

// A link that loops (no play makes one) must not hang the walk.
TEST_F(GameTest, StacksSurviveALoopingLink) {
    // A links to B and B back to A; the walk must stop within nine letters and still begin with
    // the real stack.
    tamper(game).at('A').link = "BB";
    tamper(game).at('B').link = "CA";
    const std::string disks = disksOn(game.board(), 'L');
    EXPECT_LE(disks.size(), 9u);
    EXPECT_EQ(disks.substr(0, 3), "CBA");
}

}  // namespace
}  // namespace kavro::test
