// The level layout: places, visibility, links and Disque_Bas of each level,
// whatever came before, and its last step, the write into the level selector.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support_board.h"

namespace kavro::test {
namespace {

// Place, visibility and link of each piece, without the draggable mark,
// which the layout leaves alone.
std::vector<std::string> layoutOf(const Board& board) {
    // Builds one row per piece in board order as letter, left,top, shown or hidden, then the
    // two-letter link; for example level 3's first row reads "A 64,156 shown BX".
    std::vector<std::string> rows;
    for (const auto& p : board.pieces())
        rows.push_back(std::string(1, p.letter) + " " + std::to_string(p.left) + "," +
                       std::to_string(p.top) + (p.visible ? " shown " : " hidden ") + p.link);
    return rows;
}

// Expected layout of one level: the rows in the same order as layoutOf gives them, plus the letter
// Disque_Bas must return.
struct LevelRow {
    std::vector<std::string> pieces;
    char disqueBas;
};

// Levels 3 to 6 share one pattern read from the rows: disks A to F step 8 left and 24 down, level
// n shows n disks with the lowest at 204 over L at 228, so A's top is 228 - 24n (156 for level 3),
// and Disque_Bas is the lowest shown disk. In each link the first letter is the piece below and
// the second the piece above, X meaning none, so A "BX" stands on B and L "XC" carries C.
const std::map<int, LevelRow> kLevels{
    {3,
     {{"A 64,156 shown BX", "B 56,180 shown CA", "C 48,204 shown LB", "D 40,228 hidden EC",
       "E 32,252 hidden FD", "F 24,276 hidden LE", "L 16,228 shown XC", "M 200,228 shown XX",
       "R 384,228 shown XX"},
      'C'}},
    {4,
     {{"A 64,132 shown BX", "B 56,156 shown CA", "C 48,180 shown DB", "D 40,204 shown LC",
       "E 32,228 hidden FD", "F 24,252 hidden LE", "L 16,228 shown XD", "M 200,228 shown XX",
       "R 384,228 shown XX"},
      'D'}},
    {5,
     {{"A 64,108 shown BX", "B 56,132 shown CA", "C 48,156 shown DB", "D 40,180 shown EC",
       "E 32,204 shown LD", "F 24,228 hidden LE", "L 16,228 shown XE", "M 200,228 shown XX",
       "R 384,228 shown XX"},
      'E'}},
    {6,
     {{"A 64,84 shown BX", "B 56,108 shown CA", "C 48,132 shown DB", "D 40,156 shown EC",
       "E 32,180 shown FD", "F 24,204 shown LE", "L 16,228 shown XF", "M 200,228 shown XX",
       "R 384,228 shown XX"},
      'F'}},
};

// Earlier states to lay a level out from.
struct Before {
    // Label put into the scoped trace so a failure names the state it came from.
    const char* name;
    // Drives the game into the state; its ASSERTs only leave the lambda, which is why the test
    // checks HasFatalFailure afterwards.
    std::function<void(FakeView&, Game&)> reach;
};

// Sets the selector as a player would, then presses start, so the game begins from the level
// written there.
void startLevel(FakeView& view, Game& game, int n) {
    view.playerSetsSelector(std::to_string(n));
    game.BDemarrerClick();
}

// The index into this array is one of the two test parameters, so adding an entry adds four cases,
// one per level.
const Before kBefore[] = {
    {"created", [](FakeView&, Game&) {}},
    {"level-5 game over three bases",
     [](FakeView& view, Game& game) {
         startLevel(view, game, 5);
         ASSERT_TRUE(play(game, "AR BM AB CR"));  // L: E D, M: B A, R: C
         ASSERT_EQ(stacks(game.board()), (std::array<std::string, 3>{"ED", "BA", "C"}));
     }},
    {"level-6 game two moves in",
     [](FakeView& view, Game& game) {
         startLevel(view, game, 6);
         ASSERT_TRUE(play(game, "AM BR"));
     }},
    {"level-4 game gathered on M",
     [](FakeView& view, Game& game) {
         startLevel(view, game, 4);
         // Gathers all four disks on M, a position that does not end the game.
         for (auto [disk, base] : shortestSolution(4, 'L', 'M'))
             ASSERT_TRUE(dropOnStack(game, disk, base));
     }},
    {"after a won game",
     [](FakeView& view, Game& game) {
         startLevel(view, game, 3);
         // The seven moves of the worked example, which win level 3.
         ASSERT_TRUE(play(game, "AR BM AB CR AL BC AB"));
     }},
    {"after an abandoned level-6 game",
     [](FakeView& view, Game& game) {
         startLevel(view, game, 6);
         ASSERT_TRUE(play(game, "AR"));
         // One move is made before abandoning, so the board is not at its layout when the level is
         // chosen.
         game.BAbandonClick();
     }},
};

// Parameters are an index into kBefore and a level from 3 to 6.
class LayoutFrom : public GameTest,
                   public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {};

TEST_P(LayoutFrom, GivesTheLevelsRowAndKeepsDraggableMarks) {
    const auto [which, n] = GetParam();
    const Before& before = kBefore[which];
    SCOPED_TRACE(std::string("from: ") + before.name + ", level " + std::to_string(n));
    before.reach(view, game);
    // Stops here if reach failed, since an ASSERT inside the lambda does not end the test.
    ASSERT_FALSE(HasFatalFailure());
    // Recorded before the call so the test can show that the layout leaves every draggable mark as
    // it was.
    const std::string dragBefore = draggables(game.board().pieces());
    // Cleared so the checks below see only the calls made by Choisit_Niveau.
    view.clearCalls();

    game.Choisit_Niveau(static_cast<std::uint8_t>(n));

    EXPECT_EQ(layoutOf(game.board()), kLevels.at(n).pieces);
    EXPECT_EQ(game.Disque_Bas(), kLevels.at(n).disqueBas);
    EXPECT_EQ(draggables(game.board().pieces()), dragBefore);
    EXPECT_EQ(view.screen().selector, std::to_string(n));
    // Only pieces and the selector: no colour, caption or enabled state.
    EXPECT_EQ(view.callsWithout({"piece ", "selector", "SpinEdit1Change"}),
              std::vector<std::string>{});
    // Each piece's window state must match the model, so no piece was moved only in memory.
    for (const auto& p : game.board().pieces())
        EXPECT_EQ(onScreen(view.screen().piece(p.letter)), onScreen(p)) << "window not told";

    // A second call with the same level, now already in the selector, must leave the board as it
    // is, run no handler and only make "selector?" calls.
    const auto once = describe(game.board().pieces());
    view.clearCalls();
    game.Choisit_Niveau(static_cast<std::uint8_t>(n));
    EXPECT_EQ(describe(game.board().pieces()), once) << "twice differs from once";
    EXPECT_EQ(view.count("SpinEdit1Change"), 0);
    EXPECT_EQ(view.callsWithout({"selector?"}), std::vector<std::string>{});
}

// Six states by levels 3 to 6 (Range excludes 7) gives 24 cases.
INSTANTIATE_TEST_SUITE_P(AllStatesAndLevels, LayoutFrom,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kBefore)),
                                            ::testing::Range(3, 7)));

TEST_F(GameTest, CreationLaysOutLevelThreeWithoutRunningTheHandler) {
    // A fresh view and game separate from the fixture's, attached only after construction, so
    // FormCreate runs on an untouched game.
    FakeView freshView;
    Game fresh{freshView};
    freshView.attach(fresh);
    // Before FormCreate no level has been laid out, so Disque_Bas is still 0.
    EXPECT_EQ(fresh.Disque_Bas(), 0);
    fresh.FormCreate();
    EXPECT_EQ(layoutOf(fresh.board()), kLevels.at(3).pieces);
    EXPECT_EQ(fresh.Niveau(), 3);
    EXPECT_EQ(fresh.Nb_Essais(), 0);
    EXPECT_FALSE(fresh.En_Jeu());
    // Creation lays out the board but starts no game, so nothing is draggable.
    EXPECT_EQ(draggables(fresh.board().pieces()), "");
    EXPECT_EQ(freshView.count("SpinEdit1Change"), 0);
    EXPECT_TRUE(keepsInvariants(fresh));
}

// Once chooseLevel has put n in the selector, choosing n again makes a single "selector?" call and
// changes no piece.
TEST_F(GameTest, SameLevelAsTheSelectorWritesNothing) {
    for (int n = 3; n <= 6; ++n) {
        chooseLevel(n);
        const auto board = boardNow();
        view.clearCalls();
        game.Choisit_Niveau(static_cast<std::uint8_t>(n));
        EXPECT_EQ(view.calls(), std::vector<std::string>{"selector?"}) << "level " << n;
        EXPECT_EQ(boardNow(), board);
    }
}

// The twelve ordered pairs of distinct levels each take the write path.
TEST_F(GameTest, OtherLevelRunsTheHandlerOnceInsideTheWrite) {
    for (int from = 3; from <= 6; ++from) {
        for (int to = 3; to <= 6; ++to) {
            if (from == to) continue;
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            chooseLevel(from);
            view.clearCalls();
            game.Choisit_Niveau(static_cast<std::uint8_t>(to));

            const std::string write = "selector=" + std::to_string(to);
            // The pieces move first; the write comes last and runs the
            // handler at once, whose own layout changes nothing more.
            const std::vector<std::string> tail{write, "SpinEdit1Change", "selector?", "selector?"};
            const auto& calls = view.calls();
            ASSERT_GE(calls.size(), tail.size());
            // Compares the last four calls, the size of tail, with the expected order.
            EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()), tail);
            EXPECT_EQ(view.count(write), 1);
            EXPECT_EQ(view.count("SpinEdit1Change"), 1);
            EXPECT_EQ(game.Niveau(), to);

            // A board laid out once on its own must equal the game's board, so the handler's
            // second layout added nothing.
            Board single;
            single.layOut(static_cast<std::uint8_t>(to));
            EXPECT_EQ(boardNow(), describe(single.pieces()));
        }
    }
}

// Requests below 3 give level 3 and requests above 6 give level 6, up to 255, the largest
// std::uint8_t.
TEST_F(GameTest, LevelOutsideThreeToSixLaysOutTheNearest) {
    const std::pair<int, int> cases[] = {{0, 3}, {1, 3}, {2, 3}, {7, 6}, {255, 6}};
    for (auto [asked, laid] : cases) {
        SCOPED_TRACE("Choisit_Niveau(" + std::to_string(asked) + ")");
        // Starting from level 5 makes every case a change of level, so the handler runs exactly
        // once each time.
        chooseLevel(5);
        view.clearCalls();
        game.Choisit_Niveau(static_cast<std::uint8_t>(asked));
        EXPECT_EQ(layoutOf(game.board()), kLevels.at(laid).pieces);
        EXPECT_EQ(game.Disque_Bas(), kLevels.at(laid).disqueBas);
        EXPECT_EQ(view.screen().selector, std::to_string(laid));
        EXPECT_EQ(game.Niveau(), laid);
        EXPECT_EQ(view.count("SpinEdit1Change"), 1);
        EXPECT_TRUE(keepsInvariants(game));
    }
}

TEST_F(GameTest, InitialiseHintsWritesTheTowerLinksOnly) {
    // Four moves leave level 5 with links far from the tower's, so the rewrite can be seen.
    startLevel(view, game, 5);
    ASSERT_TRUE(play(game, "AR BM AB CR"));
    auto expected = boardNow();
    // Tower links in board order A to F, then L, M, R, as in level 6's row where all six disks
    // stand on L.
    const char* tower[] = {"BX", "CA", "DB", "EC", "FD", "LE", "XF", "XX", "XX"};
    for (std::size_t i = 0; i < 9; ++i)
        expected[i] = expected[i].substr(0, expected[i].rfind(' ') + 1) + tower[i];
    view.clearCalls();
    game.Initialise_Hints();
    EXPECT_EQ(boardNow(), expected);
    // Initialise_Hints changes only the model; the window is sent nothing.
    EXPECT_EQ(view.calls(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kavro::test
