/*
 * Checks companion::Towers, the disks on three bases, and the letters that name disks and bases. A
 * Towers built with n disks holds them all on the left, listed bottom to top from n - 1 down to 0,
 * and top() gives the top disk or -1 on a bare base. allows() and apply() judge a Move by its
 * disk, source and target; a refused apply must leave each stack unchanged, and solved() turns
 * true only after the last move of solveTowers' list.
 */
#include "companion/towers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using companion::kLeft;
using companion::kMiddle;
using companion::kRight;
using companion::Move;
using companion::Towers;

TEST(Towers, NamesDisksAndBasesWithTheGamesLetters) {
    std::string disks, bases;
    // Out-of-range values on both sides (-1 and 6 for disks, -1 and 3 for bases) give X; disks 0
    // to 5 give A to F, and bases give L, M and R.
    for (int disk = -1; disk <= 6; ++disk) disks += companion::diskLetter(disk);
    for (int peg = -1; peg <= 3; ++peg) bases += companion::baseLetter(peg);
    EXPECT_EQ(disks, "XABCDEFX");
    EXPECT_EQ(bases, "XLMRX");
}

TEST(Towers, StartsWithTheWholeTowerOnTheLeft) {
    const Towers towers(4);
    EXPECT_EQ(towers.stack(kLeft), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(towers.stack(kMiddle).empty());
    EXPECT_TRUE(towers.stack(kRight).empty());
    EXPECT_EQ(towers.top(kLeft), 0);
    EXPECT_EQ(towers.top(kRight), -1);
    EXPECT_FALSE(towers.solved());
}

struct Refused {
    const char* why;
    Move move;
};

TEST(Towers, RefusesMovesAgainstTheRulesAndStaysAsItWas) {
    // From: left 2 1 (top 1)... built by two legal moves from a 3-tower.
    Towers towers(3);
    ASSERT_TRUE(towers.apply(Move{0, kLeft, kRight}));
    ASSERT_TRUE(towers.apply(Move{1, kLeft, kMiddle}));
    const std::vector<Refused> cases = {
        {"larger disk onto a smaller one", Move{2, kLeft, kRight}},
        {"disk that is not on top", Move{1, kLeft, kRight}},
        {"disk from a base it is not on", Move{0, kLeft, kMiddle}},
        {"onto its own base", Move{0, kRight, kRight}},
        {"base out of range", Move{0, kRight, 3}},
        {"negative base", Move{0, -1, kMiddle}},
        {"no such disk", Move{-1, kRight, kLeft}},
    };
    for (const Refused& c : cases) {
        // A copy taken before each attempt, so that every stack can be compared after the refusal.
        const Towers before = towers;
        EXPECT_FALSE(towers.allows(c.move)) << c.why;
        EXPECT_FALSE(towers.apply(c.move)) << c.why;
        for (int peg = 0; peg < 3; ++peg) EXPECT_EQ(towers.stack(peg), before.stack(peg)) << c.why;
    }
    // After all the refusals a legal move still goes through: disk 0 from the right onto disk 1 in
    // the middle.
    EXPECT_TRUE(towers.apply(Move{0, kRight, kMiddle}));
    EXPECT_EQ(towers.stack(kMiddle), (std::vector<int>{1, 0}));
}

TEST(Towers, SolvedOnlyWithEveryDiskOnTheRight) {
    Towers towers(3);
    for (const Move& m : companion::solveTowers(3)) {
        EXPECT_FALSE(towers.solved());
        ASSERT_TRUE(towers.apply(m));
    }
    EXPECT_TRUE(towers.solved());
    EXPECT_EQ(towers.stack(kRight), (std::vector<int>{2, 1, 0}));
}

// A bare base's top reads -1, which names no disk: nothing moves from it.
TEST(Towers, NothingMovesFromABareBase) {
    Towers towers(3);
    for (const int to : {kLeft, kRight}) {
        EXPECT_FALSE(towers.allows(Move{-1, kMiddle, to})) << to;
        EXPECT_FALSE(towers.apply(Move{-1, kMiddle, to})) << to;
    }
    EXPECT_EQ(towers.stack(kLeft), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(towers.stack(kRight).empty());
}

}  // namespace
