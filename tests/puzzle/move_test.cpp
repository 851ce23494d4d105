// The move rules: the acceptance test and the drop, move by move.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "support_board.h"

namespace kavro::test {
namespace {

// One move of the worked example: the disk and its target, the counter after the move, the disk's
// new place, the piece it uncovered with its draggable mark, and the three links that follow.
struct WorkedMove {
    char disk, target;
    int counter;
    int left, top;
    char uncovered;
    bool uncoveredDraggable;
    const char *uncoveredLink, *diskLink, *targetLink;
};

// Level 3 solved in seven moves.
const WorkedMove kWorkedExample[] = {
    {'A', 'R', 1, 432, 203, 'B', true, "CX", "RX", "XA"},
    {'B', 'M', 2, 240, 203, 'C', true, "LX", "MX", "XB"},
    {'A', 'B', 3, 248, 178, 'R', false, "XX", "BX", "MA"},
    {'C', 'R', 4, 416, 203, 'L', false, "XX", "RX", "XC"},
    {'A', 'L', 5, 64, 203, 'B', true, "MX", "LX", "XA"},
    {'B', 'C', 6, 424, 178, 'M', false, "XX", "CX", "RB"},
    {'A', 'B', 7, 432, 153, 'L', false, "XX", "BX", "CA"},
};

// Linear search by letter; an absent letter throws std::out_of_range, which fails the test.
const Piece& pieceIn(const std::array<Piece, 9>& pieces, char letter) {
    for (const auto& p : pieces)
        if (p.letter == letter) return p;
    throw std::out_of_range("no piece");
}

TEST_F(GameTest, WorkedExampleMoveByMove) {
    game.BDemarrerClick();
    for (const auto& m : kWorkedExample) {
        SCOPED_TRACE(std::string("move ") + std::to_string(m.counter) + ": " + m.disk + " onto " +
                     m.target);
        view.clearCalls();
        ASSERT_TRUE(drop(game, m.disk, m.target));
        const bool last = m.counter == 7;
        // The last move ends the game; the board as it stood then is the one
        // the result dialog was shown over.
        ASSERT_EQ(view.dialogs().size(), last ? 1u : 0u);
        // The seventh move ends the game, so pieces, screen and counter are read from the snapshot
        // kept with the dialog.
        const auto& pieces = last ? view.dialogs()[0].board : game.board().pieces();
        const Screen& screen = last ? view.dialogs()[0].screen : view.screen();
        const int counter = last ? view.dialogs()[0].nbEssais : game.Nb_Essais();

        const Piece& disk = pieceIn(pieces, m.disk);
        const Piece& target = pieceIn(pieces, m.target);
        const Piece& uncovered = pieceIn(pieces, m.uncovered);
        EXPECT_EQ(counter, m.counter);
        EXPECT_EQ(screen.captionOf(Control::Label_Essais), std::to_string(m.counter));
        // The counter caption is written exactly once per move.
        EXPECT_EQ(view.count("caption Label_Essais=" + std::to_string(m.counter)), 1);
        EXPECT_EQ(disk.left, m.left);
        EXPECT_EQ(disk.top, m.top);
        EXPECT_EQ(uncovered.link, m.uncoveredLink);
        EXPECT_EQ(disk.link, m.diskLink);
        EXPECT_EQ(target.link, m.targetLink);
        // The target now carries the disk, so it cannot be dragged.
        EXPECT_FALSE(target.draggable);
        if (!last) {
            EXPECT_EQ(uncovered.draggable, m.uncoveredDraggable);
            EXPECT_TRUE(disk.draggable);
            EXPECT_TRUE(game.En_Jeu());
            EXPECT_TRUE(keepsInvariants(game));
            // Apart from piece updates, a move makes only the caption write.
            EXPECT_EQ(
                view.callsWithout({"piece "}),
                std::vector<std::string>{"caption Label_Essais=" + std::to_string(m.counter)});
        } else {
            // The end of the game has taken A's mark away before judging.
            EXPECT_EQ(draggables(pieces), "");
            // The live board is back at the level-3 layout with C, B, A on L, so the won position
            // survives only in the dialog's snapshot.
            EXPECT_EQ(stacks(game.board()), (std::array<std::string, 3>{"CBA", "", ""}));
        }
    }
}

// Moves are disk-target pairs; a '!' marks an abandon after the moves before it.
struct OverCase {
    const char* what;
    int level;
    bool started;
    const char* moves;  // played from the layout before asking
    char target, disk;
    bool accept;
};

const OverCase kOver[] = {
    {"bare base", 3, true, "", 'R', 'A', true},
    {"bare middle base", 6, true, "", 'M', 'A', true},
    {"wider top disk", 3, true, "AR BM", 'B', 'A', true},
    {"wider top disk of another stack", 3, true, "AR BM", 'C', 'B', true},
    {"covered disk", 3, true, "AR", 'C', 'A', false},
    {"covered base", 3, true, "AR", 'L', 'A', false},
    {"narrower disk", 3, true, "AR BM", 'B', 'C', false},
    {"A as target", 3, true, "AR", 'A', 'B', false},
    {"itself", 3, true, "AR", 'A', 'A', false},
    {"itself, on top of its stack", 4, true, "AR BM", 'C', 'C', false},
    {"the disk it stands on", 3, true, "", 'B', 'A', false},
    {"the base it stands on", 3, true, "AR", 'R', 'A', false},
    {"hidden disk", 3, true, "", 'F', 'A', false},
    {"no piece", 3, true, "", 'X', 'A', false},
    {"bare base, no game yet", 3, false, "", 'R', 'A', false},
    {"bare base, level 6, no game", 6, false, "", 'M', 'A', false},
    {"bare base, after an abandon", 5, true, "AR BM ! ", 'M', 'A', false},
};

class DragOver : public GameTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(DragOver, AnswersFromTargetSourceAndGameAlone) {
    const OverCase& c = GetParam();
    chooseLevel(c.level);
    if (c.started) game.BDemarrerClick();
    const std::string moves = c.moves;
    // For "AR BM ! " the moves before '!' are played, then the game is abandoned.
    const auto bang = moves.find('!');
    ASSERT_TRUE(play(game, moves.substr(0, bang)));
    if (bang != std::string::npos) game.BAbandonClick();
    const auto board = boardNow();
    view.clearCalls();

    for (auto state : {DragState::Enter, DragState::Move, DragState::Leave}) {
        for (auto [x, y] : {std::pair{0, 0}, {-7, 400}, {100000, -3}}) {
            // Seeded with the opposite answer so a call that never writes accept fails.
            bool accept = !c.accept;
            // Tried in every drag state and at far-off coordinates, which must not change the
            // answer.
            game.CDragOver(c.target, c.disk, x, y, state, accept);
            EXPECT_EQ(accept, c.accept) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(boardNow(), board);
    EXPECT_EQ(view.calls(), std::vector<std::string>{});
}

// Test names keep only the letters and digits of what, so "bare base, no game yet" becomes
// "barebasenogameyet".
INSTANTIATE_TEST_SUITE_P(Cases, DragOver, ::testing::ValuesIn(kOver), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
});

TEST_F(GameTest, GatheredOnTheMiddleBaseTheGameGoesOn) {
    for (int level : {3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        chooseLevel(level);
        game.BDemarrerClick();
        const std::size_t shown = view.dialogs().size();
        for (auto [disk, base] : shortestSolution(level, 'L', 'M'))
            ASSERT_TRUE(dropOnStack(game, disk, base));
        // Fewest moves for level disks: 7 for level 3, 15 for level 4.
        const int least = (1 << level) - 1;
        EXPECT_TRUE(game.En_Jeu());
        EXPECT_EQ(view.dialogs().size(), shown);
        EXPECT_EQ(game.board().at('L').link, "XX");
        EXPECT_EQ(game.board().at('R').link, "XX");
        EXPECT_EQ(game.Nb_Essais(), least);
        EXPECT_TRUE(keepsInvariants(game));

        // Moving them on to R ends it, judged with every move counted.
        for (auto [disk, base] : shortestSolution(level, 'M', 'R'))
            ASSERT_TRUE(dropOnStack(game, disk, base));
        ASSERT_EQ(view.dialogs().size(), shown + 1);
        // Both transfers are counted, 14 moves for level 3.
        EXPECT_EQ(view.dialogs().back().nbEssais, 2 * least);
        EXPECT_EQ(view.dialogs().back().text,
                  "C'est bien, mais on pouvait y arriver en " + std::to_string(least) + " coups");
        // Abandoned before the next level is chosen and started.
        game.BAbandonClick();
    }
}

TEST_F(GameTest, UndoingAMoveCountsAndRestacksOnePixelHigher) {
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AR AB"));
    EXPECT_EQ(game.Nb_Essais(), 2);
    EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), "2");
    // Dropped on B, which still stands where the layout put it: 25 above it
    // instead of the layout's 24.
    EXPECT_EQ(game.board().at('A').top, 155);
    // B sits at 56 after the layout, so A lands 8 to its right at 64 and 25 above its 180, at 155.
    EXPECT_EQ(game.board().at('A').left, 64);
    EXPECT_EQ(stacks(game.board()), (std::array<std::string, 3>{"CBA", "", ""}));
    EXPECT_TRUE(keepsInvariants(game));
}

struct BrokenDrop {
    const char* what;
    char target, disk;
    // Written into the disk's link just before the drop; none leaves it as play made it.
    std::optional<std::string> diskLink;  // none: the link as play left it
};

const BrokenDrop kBroken[] = {
    {"link names an unknown letter", 'R', 'A', "QX"},
    {"link names no piece below", 'R', 'A', "XX"},
    {"link holds a NUL", 'R', 'A', std::string("\0X", 2)},
    {"link is empty", 'R', 'A', ""},
    {"target names no piece", 'Z', 'A', std::nullopt},
    {"source names no piece", 'R', 'Z', std::nullopt},
};

TEST_F(GameTest, DropOverALinkThatNamesNoPieceChangesNothing) {
    for (const auto& c : kBroken) {
        SCOPED_TRACE(c.what);
        chooseLevel(3);
        game.BDemarrerClick();
        ASSERT_TRUE(play(game, "AR BM AB"));  // L: C, M: B A, R bare
        // Writes the bad link straight into the board, out of reach of any rule of the game.
        if (c.diskLink) tamper(game).at(c.disk).link = *c.diskLink;
        const auto board = boardNow();
        view.clearCalls();

        // A drop whose target, source or link names no piece must be ignored: no move, no count,
        // no window call, and the game stays in play.
        game.CDragDrop(c.target, c.disk, 0, 0);

        EXPECT_EQ(boardNow(), board);
        EXPECT_EQ(game.Nb_Essais(), 3);
        EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), "3");
        EXPECT_EQ(view.calls(), std::vector<std::string>{});
        EXPECT_TRUE(game.En_Jeu());
        // Ends this game so the next case can choose level 3 and start again.
        game.BAbandonClick();
    }
}

}  // namespace
}  // namespace kavro::test
