// The celebration asked for calm: the same length and end as the flash, but
// few colour changes; and the flash as it is when nothing is asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support_board.h"

namespace kavro::test {
namespace {

// What the player sees of a celebration, read from the call log from the
// winning drop to the result dialog.
struct Celebration {
    int pauses = 0;
    int repaints = 0;
    // For each change of the window's colour, how many pauses came before it;
    // the colour put back after the flash counts as a change.
    std::vector<int> changesAt;
    std::string colourAtDialog;
    std::string lastColourBeforeDialog;
    bool dialogAfterColourBack = false;
};

Celebration celebrationIn(const std::vector<std::string>& calls) {
    Celebration c;
    std::string lastColour;
    for (const std::string& call : calls) {
        if (call == "pause 10") {
            ++c.pauses;
        } else if (call == "repaint") {
            ++c.repaints;
        } else if (call.starts_with("colour=")) {
            const std::string colour = call.substr(7);
            if (colour != lastColour) c.changesAt.push_back(c.pauses);
            lastColour = colour;
        } else if (call.starts_with("message ")) {
            c.lastColourBeforeDialog = lastColour;
            break;
        }
    }
    return c;
}

// The most colour changes that fall within any run of `window` pauses: each
// pause lasts 10 ms at least, so 100 of them span a second at least.
int mostChangesWithin(const std::vector<int>& changesAt, int window) {
    int most = 0;
    for (std::size_t i = 0; i < changesAt.size(); ++i) {
        const auto end = std::upper_bound(changesAt.begin(), changesAt.end(),
                                          changesAt[i] + window - 1);
        most = std::max(most, static_cast<int>(end - (changesAt.begin() + i)));
    }
    return most;
}

class CalmCelebration : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(CalmCelebration, KeepsItsLengthAndEndWithFewColourChanges) {
    const int level = GetParam();
    chooseLevel(level);
    game.setCalmCelebration(true);
    game.BDemarrerClick();
    const auto moves = shortestSolution(level);
    for (std::size_t i = 0; i + 1 < moves.size(); ++i)
        ASSERT_TRUE(dropOnStack(game, moves[i].first, moves[i].second));
    view.clearCalls();
    ASSERT_TRUE(dropOnStack(game, moves.back().first, moves.back().second));

    const Celebration c = celebrationIn(view.calls());
    EXPECT_EQ(c.pauses, 20 * level);
    EXPECT_EQ(c.repaints, 20 * level);
    // Every repaint is followed by its pause, as in the flash.
    const auto calls = view.callsWithout({"random", "colour", "piece", "selector?"});
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] == "repaint") {
            EXPECT_EQ(calls.at(i + 1), "pause 10") << "step " << i;
        }
    }

    // The end as in the flash: the window's colour back, then "BRAVO".
    EXPECT_EQ(c.lastColourBeforeDialog, hex(kFormColour));
    ASSERT_EQ(view.dialogs().size(), 1u);
    EXPECT_EQ(view.dialogs()[0].text, "BRAVO");
    EXPECT_EQ(view.dialogs()[0].screen.windowColour, kFormColour);
    EXPECT_FALSE(view.dialogs()[0].screen.isEnabled(Control::BAbandon));

    // Some celebration still shows, and it stays under three changes a second.
    ASSERT_GE(c.changesAt.size(), 2u) << "no colour shown at all";
    EXPECT_EQ(c.changesAt.front(), 0);
    EXPECT_EQ(c.changesAt.back(), 20 * level) << "the colour comes back after the last pause";
    EXPECT_LE(mostChangesWithin(c.changesAt, 100), 3);
    EXPECT_EQ(view.count("random 2147483647"), static_cast<int>(c.changesAt.size()) - 1);
    EXPECT_EQ(game.Niveau(), 3);
    EXPECT_TRUE(keepsInvariants(game));
}

INSTANTIATE_TEST_SUITE_P(Levels, CalmCelebration, ::testing::Values(3, 4, 5, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Nothing asked: a new colour at every step, 20 × level draws, as the flash
// has always been; the colour changes about a hundred times a second.
TEST_F(GameTest, FlashIsUnchangedWhenNothingIsAsked) {
    EXPECT_FALSE(game.calmCelebration());
    chooseLevel(4);
    game.BDemarrerClick();
    const auto moves = shortestSolution(4);
    for (std::size_t i = 0; i + 1 < moves.size(); ++i)
        ASSERT_TRUE(dropOnStack(game, moves[i].first, moves[i].second));
    view.clearCalls();
    ASSERT_TRUE(dropOnStack(game, moves.back().first, moves.back().second));

    const auto flash = view.callsWithout({"piece", "selector?", "caption", "colour?"});
    ASSERT_GE(flash.size(), 80u * 4);
    for (std::size_t step = 0; step < 80; ++step) {
        EXPECT_EQ(flash[4 * step], "random 2147483647");
        EXPECT_TRUE(flash[4 * step + 1].starts_with("colour="));
        EXPECT_EQ(flash[4 * step + 2], "repaint");
        EXPECT_EQ(flash[4 * step + 3], "pause 10");
    }
    EXPECT_GT(mostChangesWithin(celebrationIn(view.calls()).changesAt, 100), 3);
}

// A game not won in the least number of moves has no celebration, calm or not.
TEST_F(GameTest, CalmChangesNothingOutsideThePerfectGame) {
    game.setCalmCelebration(true);
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AM AB"));
    for (auto [disk, base] : shortestSolution(3)) ASSERT_TRUE(dropOnStack(game, disk, base));
    EXPECT_EQ(view.count("repaint"), 0);
    EXPECT_EQ(view.count("pause 10"), 0);
    ASSERT_EQ(view.dialogs().size(), 1u);
    EXPECT_EQ(view.dialogs()[0].kind, MessageKind::Warning);
}

}  // namespace
}  // namespace kavro::test
