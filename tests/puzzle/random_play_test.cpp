// Random play at every level against a model of the three stacks: the board
// must keep its invariants after every attempt, agree with the model, and
// the counter must equal the accepted drops of the game in progress.
// Seeded and repeatable; KAVRO_PUZZLE_SEED=<n> replays one seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "support_board.h"

namespace kavro::test {
namespace {

// What the board should hold, kept apart from the game's own reckoning.
struct Model {
    // The number of disks the model expects; the game opens at level 3 with C, B and A on L.
    int level = 3;
    bool playing = false;
    int moves = 0;
    // Stacks in the order L, M, R; each string lists its disks bottom first, so back() is the top
    // disk.
    std::array<std::string, 3> stacks{"CBA", "", ""};

    void layOut(int n) {
        level = n;
        // substr(6 - n) keeps the last n letters of "FEDCBA": n = 4 gives "DCBA", n = 6 gives all
        // six, and M and R are emptied.
        stacks = {std::string("FEDCBA").substr(6 - static_cast<std::size_t>(n)), "", ""};
    }
    // The stack whose top is `letter`, or -1.
    int stackTopped(char letter) const {
        for (int i = 0; i < 3; ++i) {
            const auto& s = stacks[static_cast<std::size_t>(i)];
            // A bare stack is topped by its own base, which "LMR"[i] names, so a drop onto an
            // empty base is a drop onto L, M or R.
            if (s.empty() ? letter == "LMR"[i] : s.back() == letter) return i;
        }
        return -1;
    }
    // The index of the first stack containing `disk`, or -1 when no stack holds it, as for a
    // hidden disk.
    int stackHolding(char disk) const {
        for (int i = 0; i < 3; ++i)
            if (stacks[static_cast<std::size_t>(i)].find(disk) != std::string::npos) return i;
        return -1;
    }
};

int widthOf(char letter) {
    // Disks A to F are 33, 49, 65, 81, 97 and 113 wide; L, M and R (letters from 'L' on) are 129,
    // wider than any disk, so any disk fits on a bare base.
    return letter >= 'L' ? 129 : 33 + 16 * (letter - 'A');
}

class RandomPlay : public GameTest {
protected:
    // Run after every step, whatever was attempted: board, game state and the fake window must all
    // agree with the model.
    void checkAgainst(const Model& model) {
        EXPECT_TRUE(keepsInvariants(game));
        EXPECT_EQ(stacks(game.board()), model.stacks);
        EXPECT_EQ(game.Niveau(), model.level);
        EXPECT_EQ(game.En_Jeu(), model.playing);
        EXPECT_EQ(game.Nb_Essais(), model.moves);
        EXPECT_EQ(view.screen().captionOf(Control::Label_Essais),
                  model.moves ? std::to_string(model.moves) : "");
        // The window's ground is white while a game is on and silver between games.
        EXPECT_EQ(view.screen().fill, model.playing ? clWhite : clSilver);
        for (const auto& p : game.board().pieces())
            ASSERT_EQ(onScreen(view.screen().piece(p.letter)), onScreen(p)) << "window not told";
    }

    // One drag attempt as the window makes it: a random visible disk, draggable
    // or not, over a random piece.
    void attemptDrag(std::mt19937& rng, Model& model, int& accepted, int& ended) {
        // The test only picks levels 3 to 6, so at least three disks are visible and the modulo
        // below never divides by zero.
        std::string visible;
        for (const auto& p : game.board().pieces())
            if (!p.isBase() && p.visible) visible += p.letter;
        const char source = visible[rng() % visible.size()];
        // The target may be any of the nine pieces: a disk, a hidden disk or a base.
        const char target = Board::kLetters[rng() % 9];
        if (!game.board().at(source).draggable) return;  // the window starts no drag

        bool accept = false;
        // Random drop coordinates, so acceptance must not depend on where the pointer is.
        game.CDragOver(target, source, static_cast<int>(rng() % 530), static_cast<int>(rng() % 320),
                       DragState::Move, accept);
        // The rule the game must follow: a game is on, the target tops some stack, and the dragged
        // disk is narrower; a disk over itself fails on equal widths.
        const bool legal =
            model.playing && model.stackTopped(target) >= 0 && widthOf(source) < widthOf(target);
        ASSERT_EQ(accept, legal) << source << " onto " << target;
        if (!accept) return;

        // Taken before the drop, so an end-of-game dialog shows up as exactly one more.
        const std::size_t dialogs = view.dialogs().size();
        game.CDragDrop(target, source, 0, 0);
        ++accepted;
        // The model moves the disk from the stack holding it onto the stack whose top was the
        // target.
        auto& from = model.stacks[static_cast<std::size_t>(model.stackHolding(source))];
        from.pop_back();
        model.stacks[static_cast<std::size_t>(model.stackTopped(target))] += source;
        ++model.moves;
        // A disk still on L or M means the game goes on, and no dialog may appear.
        if (!model.stacks[0].empty() || !model.stacks[1].empty()) {
            ASSERT_EQ(view.dialogs().size(), dialogs);
            return;
        }
        // Every disk on R: judged with the full count, then back to three disks.
        ASSERT_EQ(view.dialogs().size(), dialogs + 1);
        const Dialog& d = view.dialogs().back();
        // The fewest moves for n disks is 2^n - 1: level 3 gives 7, level 6 gives 63.
        const int least = (1 << model.level) - 1;
        EXPECT_EQ(d.nbEssais, model.moves);
        EXPECT_EQ(d.text, model.moves == least ? std::string("BRAVO")
                                               : "C'est bien, mais on pouvait y arriver en " +
                                                     std::to_string(least) + " coups");
        ++ended;
        model.playing = false;
        model.moves = 0;
        // After a finished game the model expects three disks again, whatever level was played.
        model.layOut(3);
    }

    void run(std::uint32_t seed, int steps) {
        std::mt19937 rng(seed);
        view.seedDraws(seed);
        // chance(p) is true with probability p, drawn from the same generator so a seed replays
        // exactly.
        auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
        Model model;
        int accepted = 0, ended = 0;
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const Screen& screen = view.screen();
            // The branches are tried in this order, and a drag attempt is the fallback, so most
            // steps are drags.
            if (screen.isEnabled(Control::BDemarrer) && chance(0.2)) {
                game.BDemarrerClick();
                model.playing = true;
            } else if (screen.isEnabled(Control::BAbandon) && chance(model.playing ? 0.001 : 0.1)) {
                game.BAbandonClick();
                model.playing = false;
                model.moves = 0;
                // Abandoning lays out the current level again, unlike a finished game.
                model.layOut(model.level);
            } else if (screen.isEnabled(Control::SpinEdit1) && chance(0.15)) {
                if (chance(0.1)) {
                    // An empty selector text must throw ConvertError and leave the model as it
                    // was.
                    EXPECT_THROW(view.playerSetsSelector(""), ConvertError);
                } else {
                    // Level 3 half the time, so that random games also end.
                    const int n = chance(0.5) ? 3 : 4 + static_cast<int>(rng() % 3);
                    view.playerSetsSelector(std::to_string(n));
                    model.layOut(n);
                }
            } else {
                attemptDrag(rng, model, accepted, ended);
            }
            checkAgainst(model);
            // Stops at the first failure, so the scoped trace names the first step that went
            // wrong.
            if (HasFailure()) return;
        }
        RecordProperty("accepted", accepted);
        RecordProperty("ended", ended);
        // With 20000 steps this demands more than 1000 accepted drops.
        EXPECT_GT(accepted, steps / 20) << "too few moves to mean anything";
        EXPECT_GT(ended, 0) << "no game reached its end";
    }
};

std::vector<std::uint32_t> seeds() {
    // strtoul reads base 10; text that is not a number gives seed 0.
    if (const char* given = std::getenv("KAVRO_PUZZLE_SEED"))
        return {static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))};
    return {20240601u, 7u, 99991u, 31337u};
}

class RandomPlaySeeded : public RandomPlay, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomPlaySeeded, KeepsTheInvariantsAtEveryLevel) {
    const std::uint32_t seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (replay with KAVRO_PUZZLE_SEED=" + std::to_string(seed) + ")");
    run(seed, 20000);
}

// One test instance per seed from seeds().
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlaySeeded, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace kavro::test
