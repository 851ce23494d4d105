/*
 * Checks companion::solveTowers, which turns a number of disks into a list of moves, by replaying
 * each list on three plain stacks. Disks are numbered from 0 for the smallest to n - 1, each stack
 * keeps its top at the back, and the tower starts on the left base and must end whole on the right
 * one.
 */
#include "companion/solver.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using companion::Move;
using companion::solveTowers;

class SolverTest : public ::testing::TestWithParam<int> {};

// Replays the moves on three plain stacks, checking each against the rules.
TEST_P(SolverTest, MovesAreLegalOptimalAndEndOnTheRightBase) {
    const int n = GetParam();
    const std::vector<Move> moves = solveTowers(n);
    // The fewest moves for n disks is 2^n - 1: 7 for 3, 63 for 6, 1023 for 10.
    ASSERT_EQ(moves.size(), (std::size_t{1} << n) - 1);

    std::array<std::vector<int>, 3> pegs;
    for (int disk = n - 1; disk >= 0; --disk) pegs[0].push_back(disk);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        ASSERT_TRUE(m.from >= 0 && m.from < 3 && m.to >= 0 && m.to < 3 && m.from != m.to)
            << "move " << i;
        auto& from = pegs[static_cast<std::size_t>(m.from)];
        auto& to = pegs[static_cast<std::size_t>(m.to)];
        ASSERT_FALSE(from.empty()) << "move " << i << " takes from a bare base";
        ASSERT_EQ(from.back(), m.disk) << "move " << i << " does not take the top disk";
        // A disk may go onto a bare base or onto a larger disk, that is one with a larger number.
        ASSERT_TRUE(to.empty() || to.back() > m.disk)
            << "move " << i << " puts disk " << m.disk << " on disk " << to.back();
        from.pop_back();
        to.push_back(m.disk);
    }
    EXPECT_TRUE(pegs[0].empty());
    EXPECT_TRUE(pegs[1].empty());
    std::vector<int> tower;
    for (int disk = n - 1; disk >= 0; --disk) tower.push_back(disk);
    EXPECT_EQ(pegs[2], tower);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolverTest, ::testing::Values(1, 2, 3, 4, 5, 6, 10));

TEST(Solver, FirstMovesFollowTheParityOfTheTower) {
    // An odd tower starts towards its goal, an even one towards the spare base.
    EXPECT_EQ(solveTowers(3).front(), (Move{0, companion::kLeft, companion::kRight}));
    EXPECT_EQ(solveTowers(4).front(), (Move{0, companion::kLeft, companion::kMiddle}));
    // The middle move carries the largest disk straight across.
    const auto six = solveTowers(6);
    // Of 6 disks' 63 moves, 31 clear the way, index 31 moves disk 5, and 31 more rebuild the tower
    // on top of it.
    EXPECT_EQ(six[31], (Move{5, companion::kLeft, companion::kRight}));
}

TEST(Solver, NothingToSolveOutsideItsRange) {
    EXPECT_TRUE(solveTowers(0).empty());
    EXPECT_TRUE(solveTowers(-3).empty());
    EXPECT_TRUE(solveTowers(companion::kMaxSolvableDisks + 1).empty());
}

}  // namespace
