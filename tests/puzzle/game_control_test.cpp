// The game control: start, abandon, level change, and the end of a game with
// its judgement and celebration flash.

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "support_board.h"

namespace kavro::test {
namespace {

// The three-disk board as boardNow renders it after laying out on base L. A, B and C are shown at
// tops 156, 180 and 204, with the smallest on top; D to F are hidden. The three bases come last.
const std::vector<std::string> kThreeOnL{
    "A 64,156 33x25 shown BX",  "B 56,180 49x25 shown CA",   "C 48,204 65x25 shown LB",
    "D 40,228 81x25 hidden EC", "E 32,252 97x25 hidden FD",  "F 24,276 113x25 hidden LE",
    "L 16,228 129x25 shown XC", "M 200,228 129x25 shown XX", "R 384,228 129x25 shown XX"};

// The Warning text for a game won above the least, e.g. remark(15) for four disks.
std::string remark(int least) {
    return "C'est bien, mais on pouvait y arriver en " + std::to_string(least) + " coups";
}

// Plays a whole game of the current level, `extra` moves above the least:
// one extra sends A to the wrong base first, two send it away and back.
::testing::AssertionResult playWholeGame(Game& game, int extra) {
    auto moves = shortestSolution(game.Niveau());
    // A starts on L. The inserted move sends it to whichever of R and M is not its first target,
    // and the solution's own first move then carries it on, so exactly one move is added.
    if (extra == 1) {
        const char wrong = moves[0].second == 'R' ? 'M' : 'R';
        moves.insert(moves.begin(), {'A', wrong});
    } else if (extra == 2) {
        // A goes to M and back to L, which adds two moves and leaves the board as the solution
        // expects.
        moves.insert(moves.begin(), {{'A', 'M'}, {'A', 'L'}});
    }
    for (auto [disk, base] : moves) {
        auto result = dropOnStack(game, disk, base);
        // Stops at the first failing drop and passes its message on.
        if (!result) return result;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GameTest, PerfectThreeDiskGameInOrder) {
    std::deque<std::int32_t> script;
    // Sixty values for the 20 × 3 draws of a perfect three-disk flash, all distinct. The second is
    // replaced with 0x7FFFFFFE, the largest value below the bound 2147483647.
    for (std::int32_t i = 0; i < 60; ++i) script.push_back(i * 35791393);
    script[1] = 0x7FFFFFFE;
    view.scriptDraws(script);
    const Colour own = 0x2468AC;  // whatever the window had is what comes back
    // Set straight on the view so that the end of the flash must restore this colour, not
    // kFormColour.
    view.setWindowColour(own);
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AR BM AB CR AL BC"));
    view.clearCalls();
    ASSERT_TRUE(drop(game, 'A', 'B'));

    // The counter is written first, then the colour is read once. Each draw gives four entries,
    // and the fixed end follows.
    std::vector<std::string> expected{"caption Label_Essais=7", "colour?"};
    for (std::int32_t value : script) {
        expected.insert(expected.end(),
                        {"random 2147483647", "colour=" + hex(value), "repaint", "pause 10"});
    }
    expected.insert(expected.end(),
                    {"colour=" + hex(own), "disable BAbandon",
                     "message Information BRAVO Ok", "fill C0C0C0", "caption BDemarrer=&Rejouer",
                     "enable BDemarrer", "enable SpinEdit1", "caption Label_Essais="});
    // "piece " and "selector?" entries are dropped, as their number depends on the layout rather
    // than on the flash.
    EXPECT_EQ(view.callsWithout({"piece ", "selector?"}), expected);
    EXPECT_EQ(view.draws(), std::vector<std::int32_t>(script.begin(), script.end()));

    ASSERT_EQ(view.dialogs().size(), 1u);
    const Dialog& open = view.dialogs()[0];
    EXPECT_EQ(open.screen.captionOf(Control::Label_Essais), "7");
    EXPECT_EQ(open.screen.fill, clWhite);
    EXPECT_EQ(open.screen.windowColour, own);
    EXPECT_FALSE(open.screen.isEnabled(Control::BAbandon));
    // The dialog's snapshot shows C, B, A on the third stack with nothing draggable. The judgement
    // happens with the finished board on screen, before the layout back to L.
    EXPECT_EQ(stacks(boardOf(open.board)), (std::array<std::string, 3>{"", "", "CBA"}));
    EXPECT_EQ(draggables(open.screen.pieces), "");
    for (const auto& p : open.board)
        EXPECT_EQ(onScreen(open.screen.piece(p.letter)), onScreen(p)) << "window not told";

    // After the dialog, the fill is back to silver and the board is laid out for three disks
    // again.
    EXPECT_EQ(view.screen().fill, clSilver);
    EXPECT_EQ(view.screen().windowColour, own);
    EXPECT_EQ(boardNow(), kThreeOnL);
    EXPECT_EQ(view.screen().captionOf(Control::BDemarrer), "&Rejouer");
    EXPECT_TRUE(view.screen().isEnabled(Control::BDemarrer));
    EXPECT_TRUE(view.screen().isEnabled(Control::SpinEdit1));
    EXPECT_FALSE(view.screen().isEnabled(Control::BAbandon));
    EXPECT_EQ(view.screen().selector, "3");
    EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), "");
    EXPECT_EQ(game.Nb_Essais(), 0);
    EXPECT_EQ(game.Niveau(), 3);
    EXPECT_FALSE(game.En_Jeu());
}

TEST_F(GameTest, FourDisksInSeventeenMoves) {
    chooseLevel(4);
    game.BDemarrerClick();
    // The two wasted moves make 17 moves against the least of 15.
    ASSERT_TRUE(play(game, "AM AB"));  // away and back: two moves for nothing
    const auto moves = shortestSolution(4);
    for (std::size_t i = 0; i + 1 < moves.size(); ++i)
        ASSERT_TRUE(dropOnStack(game, moves[i].first, moves[i].second));
    view.clearCalls();
    ASSERT_TRUE(dropOnStack(game, moves.back().first, moves.back().second));

    // No flash; the end-of-game layout writes 3, which runs the handler once.
    EXPECT_EQ(view.callsWithout({"piece ", "selector?"}),
              (std::vector<std::string>{
                  "caption Label_Essais=17", "message Warning " + remark(15) + " Ok", "fill C0C0C0",
                  "caption BDemarrer=&Rejouer", "enable BDemarrer", "enable SpinEdit1",
                  "selector=3", "SpinEdit1Change", "caption Label_Essais="}));
    ASSERT_EQ(view.dialogs().size(), 1u);
    EXPECT_EQ(view.dialogs()[0].screen.captionOf(Control::Label_Essais), "17");
    EXPECT_EQ(view.dialogs()[0].kind, MessageKind::Warning);
    // Unlike a perfect game, an imperfect one keeps BAbandon enabled during the dialog and after
    // it.
    EXPECT_TRUE(view.dialogs()[0].screen.isEnabled(Control::BAbandon));
    EXPECT_TRUE(view.screen().isEnabled(Control::BAbandon));
    EXPECT_EQ(game.Niveau(), 3);
    EXPECT_EQ(view.screen().selector, "3");
    EXPECT_EQ(boardNow(), kThreeOnL);

    view.clearCalls();
    // Abandon after that game leaves the board and the level unchanged, disables itself and writes
    // no level to the selector.
    game.BAbandonClick();
    EXPECT_EQ(boardNow(), kThreeOnL);
    EXPECT_FALSE(view.screen().isEnabled(Control::BAbandon));
    EXPECT_EQ(view.count("SpinEdit1Change"), 0);
    EXPECT_EQ(game.Niveau(), 3);
}

struct EndCase {
    int level;
    int extra;  // moves above the least
    MessageResult answer;
};

class EndOfGame : public GameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfGame, JudgesFlashesAndReturnsToThreeDisks) {
    const auto [level, extra, answer] = GetParam();
    // The least number of moves is 2^level - 1: 7 for three disks, 63 for six.
    const int least = (1 << level) - 1;
    const bool perfect = extra == 0;
    // The single dialog gets this answer. Ok and Cancel rows expect the same outcome, so the
    // answer does not change the end.
    view.scriptAnswers({answer});
    chooseLevel(level);
    game.BDemarrerClick();
    view.clearCalls();
    ASSERT_TRUE(playWholeGame(game, extra));

    // Only a perfect game flashes, with 20 draws, repaints and pauses per disk: 60 at level 3 and
    // 120 at level 6.
    EXPECT_EQ(view.count("random 2147483647"), perfect ? 20 * level : 0);
    EXPECT_EQ(view.count("repaint"), perfect ? 20 * level : 0);
    EXPECT_EQ(view.count("pause 10"), perfect ? 20 * level : 0);
    // The end writes "3" to the selector, and that runs the handler only when the text changes, so
    // only for levels 4 to 6.
    EXPECT_EQ(view.count("SpinEdit1Change"), level == 3 ? 0 : 1);
    ASSERT_EQ(view.dialogs().size(), 1u);
    const Dialog& open = view.dialogs()[0];
    EXPECT_EQ(open.kind, perfect ? MessageKind::Information : MessageKind::Warning);
    EXPECT_EQ(open.text, perfect ? "BRAVO" : remark(least));
    EXPECT_EQ(open.buttons, MessageButtons::Ok);
    EXPECT_EQ(open.nbEssais, least + extra);
    EXPECT_EQ(open.screen.captionOf(Control::Label_Essais), std::to_string(least + extra));
    EXPECT_EQ(open.niveau, level);
    EXPECT_FALSE(open.enJeu);
    EXPECT_EQ(open.screen.fill, clWhite);
    EXPECT_EQ(open.screen.windowColour, kFormColour);
    EXPECT_EQ(open.screen.isEnabled(Control::BAbandon), !perfect);
    EXPECT_FALSE(open.screen.isEnabled(Control::BDemarrer));
    EXPECT_FALSE(open.screen.isEnabled(Control::SpinEdit1));
    EXPECT_EQ(draggables(open.board), "");
    // The target stack holds the last `level` letters of "FEDCBA"; level 4 gives "DCBA".
    EXPECT_EQ(stacks(boardOf(open.board))[2],
              std::string("FEDCBA").substr(6 - static_cast<std::size_t>(level)));
    for (const auto& p : open.board)
        EXPECT_EQ(onScreen(open.screen.piece(p.letter)), onScreen(p)) << "window not told";

    EXPECT_EQ(game.Niveau(), 3);
    EXPECT_EQ(view.screen().selector, "3");
    EXPECT_EQ(boardNow(), kThreeOnL);
    EXPECT_EQ(game.Nb_Essais(), 0);
    EXPECT_FALSE(game.En_Jeu());
    EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), "");
    EXPECT_EQ(view.screen().captionOf(Control::BDemarrer), "&Rejouer");
    EXPECT_TRUE(view.screen().isEnabled(Control::BDemarrer));
    EXPECT_TRUE(view.screen().isEnabled(Control::SpinEdit1));
    EXPECT_EQ(view.screen().isEnabled(Control::BAbandon), !perfect);
    EXPECT_EQ(view.screen().fill, clSilver);
    EXPECT_EQ(view.screen().windowColour, kFormColour);
    EXPECT_TRUE(keepsInvariants(game));
}

// Each level is played once perfectly and once above the least, with both dialog answers among the
// cases.
INSTANTIATE_TEST_SUITE_P(
    Levels, EndOfGame,
    ::testing::Values(EndCase{3, 0, MessageResult::Ok}, EndCase{4, 0, MessageResult::Cancel},
                      EndCase{5, 0, MessageResult::Ok}, EndCase{6, 0, MessageResult::Ok},
                      EndCase{3, 1, MessageResult::Ok}, EndCase{4, 2, MessageResult::Cancel},
                      EndCase{5, 2, MessageResult::Ok}, EndCase{6, 1, MessageResult::Ok}),
    [](const auto& info) {
        // Names such as "Level4Extra2".
        return "Level" + std::to_string(info.param.level) + "Extra" +
               std::to_string(info.param.extra);
    });

TEST_F(GameTest, AbandonFiveDisksWithBOnTheMiddleStack) {
    chooseLevel(5);
    // Recorded before the start, to be compared with the board after the abandon.
    const auto laidOut = boardNow();
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AR BM AB CR AD"));
    // After these moves A sits on D, leaving B alone on M and C on R.
    ASSERT_EQ(stacks(game.board()), (std::array<std::string, 3>{"EDA", "B", "C"}));
    view.clearCalls();

    game.BAbandonClick();

    // The abandon writes nothing to the selector, since the level stays 5, and disables BAbandon
    // last.
    EXPECT_EQ(view.callsWithout({"piece ", "selector?"}),
              (std::vector<std::string>{"fill C0C0C0", "caption BDemarrer=&Rejouer",
                                        "enable BDemarrer", "enable SpinEdit1",
                                        "caption Label_Essais=", "disable BAbandon"}));
    EXPECT_EQ(boardNow(), laidOut);
    EXPECT_EQ(view.screen().selector, "5");
    EXPECT_EQ(game.Niveau(), 5);
    EXPECT_EQ(game.Nb_Essais(), 0);
    EXPECT_FALSE(game.En_Jeu());
    EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), "");
    EXPECT_FALSE(view.screen().isEnabled(Control::BAbandon));
    EXPECT_EQ(view.count("SpinEdit1Change"), 0);
    EXPECT_TRUE(keepsInvariants(game));

    game.BDemarrerClick();
    // A fresh start on the laid-out board makes only the top of L's tower draggable.
    EXPECT_EQ(draggables(game.board().pieces()), "A");
    EXPECT_TRUE(keepsInvariants(game));
}

TEST_F(GameTest, AbandonMarksEveryDiskUndraggableBeforeLayingOut) {
    chooseLevel(6);
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AR BM AB"));  // A on top of M, C on top of L
    view.clearCalls();
    game.BAbandonClick();
    // The marks go right after the fill; the pieces move only once the
    // counter is cleared.
    const auto& calls = view.calls();
    // Gives the index of the first equal entry, or the log's size when there is none.
    const auto at = [&](const std::string& entry) {
        return std::find(calls.begin(), calls.end(), entry) - calls.begin();
    };
    ASSERT_EQ(at("fill C0C0C0"), 0);
    // After "AR BM AB", A tops M and C tops L, so these two notices clear the draggable marks of
    // the two pieces that carried them.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 3),
              (std::vector<std::string>{"piece A", "piece C"}));
    EXPECT_EQ(calls[3], "caption BDemarrer=&Rejouer");
    const auto cleared = at("caption Label_Essais=");
    // Exactly two piece notices before the counter is cleared show that the laying-out moves all
    // come after it.
    EXPECT_EQ(std::count_if(calls.begin(), calls.begin() + cleared,
                            [](const std::string& c) { return c.starts_with("piece"); }),
              2);
    EXPECT_EQ(draggables(game.board().pieces()), "");
}

TEST_F(GameTest, StartChangesNeitherBoardNorCounter) {
    // Each pair gives a level and the moves played before abandoning; "!" ends the moves, and an
    // empty string means no earlier game.
    const std::pair<int, const char*> before[] = {{3, ""}, {5, ""}, {6, "AR !"}, {4, "AR AB !"}};
    for (auto [level, moves] : before) {
        SCOPED_TRACE("level " + std::to_string(level) + " after '" + moves + "'");
        chooseLevel(level);
        if (*moves) {
            game.BDemarrerClick();
            const std::string m = moves;
            ASSERT_TRUE(play(game, m.substr(0, m.find('!'))));
            game.BAbandonClick();
        }
        auto expected = boardNow();
        // A's line is first. Starting marks only A draggable, which shows as " drag " before the
        // last field: "A 64,156 33x25 shown BX" becomes "A 64,156 33x25 shown drag BX".
        expected[0].replace(expected[0].rfind(' '), 1, " drag ");
        // A start does not write the counter, so its caption must survive from before.
        const std::string caption = view.screen().captionOf(Control::Label_Essais);
        view.clearCalls();

        game.BDemarrerClick();

        // A start reads nothing and moves nothing; its one piece notice is A's drag mark.
        EXPECT_EQ(view.calls(),
                  (std::vector<std::string>{"fill FFFFFF", "piece A", "disable BDemarrer",
                                            "disable SpinEdit1", "enable BAbandon"}));
        EXPECT_EQ(boardNow(), expected);
        EXPECT_EQ(game.Nb_Essais(), 0);
        EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), caption);
        EXPECT_TRUE(game.En_Jeu());
        EXPECT_TRUE(keepsInvariants(game));
        game.BAbandonClick();
    }
}

// A row of the game control's state table; a null caption is not checked.
struct StateRow {
    const char* name;
    bool enJeu;
    bool startEnabled;
    const char* startCaption;
    bool abandonEnabled;
    bool selectorEnabled;
    Colour fill;
    // The letters of the draggable pieces, in the form draggables returns them; empty for none.
    const char* draggable;
};

// enJeu and the pieces are passed separately so that the same checks apply to the live game and to
// a Dialog's frozen state.
void expectState(const StateRow& row, const Screen& screen, bool enJeu,
                 const std::array<Piece, 9>& pieces) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(enJeu, row.enJeu);
    EXPECT_EQ(screen.isEnabled(Control::BDemarrer), row.startEnabled);
    if (row.startCaption) {
        EXPECT_EQ(screen.captionOf(Control::BDemarrer), row.startCaption);
    }
    EXPECT_EQ(screen.isEnabled(Control::BAbandon), row.abandonEnabled);
    EXPECT_EQ(screen.isEnabled(Control::SpinEdit1), row.selectorEnabled);
    EXPECT_EQ(screen.fill, row.fill);
    EXPECT_EQ(draggables(pieces), row.draggable);
}

TEST_F(GameTest, StatesThroughGames) {
    const StateRow ready{
        "ready, before the first game", false, true, "&Jouer", false, true, clSilver, ""};
    const StateRow playing{"playing", true, false, nullptr, true, false, clWhite, "A"};
    const StateRow judgingPerfect{
        "judging a perfect game", false, false, nullptr, false, false, clWhite, ""};
    const StateRow judgingOther{
        "judging another game", false, false, nullptr, true, false, clWhite, ""};
    const StateRow readyAfter{
        "ready after a game", false, true, "&Rejouer", false, true, clSilver, ""};
    const StateRow readyAfterOther{
        "ready after a game above the least", false, true, "&Rejouer", true, true, clSilver, ""};
    auto now = [&](const StateRow& row) {
        expectState(row, view.screen(), game.En_Jeu(), game.board().pieces());
    };
    // Checks the state frozen in the latest dialog, that is, the state during the judgement rather
    // than after it.
    auto judged = [&](const StateRow& row) {
        ASSERT_FALSE(view.dialogs().empty());
        const Dialog& d = view.dialogs().back();
        expectState(row, d.screen, d.enJeu, d.board);
    };

    now(ready);
    game.BDemarrerClick();
    now(playing);
    ASSERT_TRUE(playWholeGame(game, 0));
    judged(judgingPerfect);
    now(readyAfter);

    game.BDemarrerClick();
    now(playing);
    ASSERT_TRUE(playWholeGame(game, 1));
    judged(judgingOther);
    now(readyAfterOther);
    game.BAbandonClick();  // still possible, and it only tidies up
    now(readyAfter);

    // Changing to six disks while ready keeps the state from after the game.
    chooseLevel(6);
    now(readyAfter);
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AM"));
    game.BAbandonClick();
    now(readyAfter);
}

// The tail of every ConvertError text; the full message is a quote, the input, then this.
const std::string kNotAnInteger = "' n'est pas une valeur entière correcte";

TEST_F(GameTest, EmptiedSelectorFailsBeforeStoringAnything) {
    chooseLevel(4);
    const auto board = boardNow();
    view.clearCalls();
    try {
        view.playerSetsSelector("");
        FAIL() << "no ConvertError";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'' n'est pas une valeur entière correcte");
    }
    EXPECT_EQ(view.calls(),
              (std::vector<std::string>{"player selector=", "SpinEdit1Change", "selector?"}));
    EXPECT_EQ(game.Niveau(), 4);
    EXPECT_EQ(boardNow(), board);
    EXPECT_EQ(game.Nb_Essais(), 0);
    EXPECT_EQ(view.screen().selector, "");

    // A game started meanwhile is played with the disks on the board, and
    // its abandon writes the level back, which runs the handler normally.
    game.BDemarrerClick();
    ASSERT_TRUE(play(game, "AM BR"));
    view.clearCalls();
    game.BAbandonClick();
    // The abandon writes "4" into the emptied selector. The text differs, so the handler runs once
    // and stores 4 again.
    EXPECT_EQ(view.count("selector=4"), 1);
    EXPECT_EQ(view.count("SpinEdit1Change"), 1);
    EXPECT_EQ(view.screen().selector, "4");
    EXPECT_EQ(game.Niveau(), 4);
    EXPECT_EQ(boardNow(), board);
}

TEST_F(GameTest, EmptiedSelectorIsRefilledByTheEndOfAGame) {
    chooseLevel(5);
    EXPECT_THROW(view.playerSetsSelector(""), ConvertError);
    game.BDemarrerClick();
    ASSERT_TRUE(playWholeGame(game, 0));
    EXPECT_EQ(view.count("SpinEdit1Change"), 3);  // 5, "", then 3 from the end of the game
    EXPECT_EQ(view.screen().selector, "3");
    EXPECT_EQ(game.Niveau(), 3);
    EXPECT_EQ(boardNow(), kThreeOnL);
}

TEST_F(GameTest, BadSelectorTextChangesNothingEvenMidGame) {
    // Empty text, a space, a letter, a trailing letter, a decimal point and a lone sign are each
    // rejected by the conversion.
    for (const std::string text : {"", " ", "x", "4x", "3.0", "+"}) {
        SCOPED_TRACE("'" + text + "'");
        chooseLevel(4);
        game.BDemarrerClick();
        ASSERT_TRUE(play(game, "AM BR"));
        const auto board = boardNow();
        try {
            view.playerSetsSelector(text);
            ADD_FAILURE() << "no ConvertError";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + text + kNotAnInteger);
        }
        EXPECT_EQ(boardNow(), board);
        EXPECT_EQ(game.Niveau(), 4);
        // Still the two moves from "AM BR".
        EXPECT_EQ(game.Nb_Essais(), 2);
        EXPECT_EQ(view.screen().captionOf(Control::Label_Essais), "2");
        EXPECT_TRUE(game.En_Jeu());
        game.BAbandonClick();
    }
}

TEST_F(GameTest, SelectorTextsOutsideTheLevelsSettleOnALevel) {
    // The level keeps the low 8 bits of the number; a level outside 3..6 is
    // laid out as the nearest one, and writing that one back runs the
    // handler again, which stores it.
    const std::pair<const char*, int> cases[] = {{"4", 4},  {"+5", 5}, {"06", 6}, {"259", 3},
                                                 {"-1", 6}, {"0", 3},  {"7", 6},  {"516", 4}};
    // "259" is 256 + 3, giving level 3, and "516" is 512 + 4, giving 4. "-1" keeps 255 and "7"
    // keeps 7, both laid out as 6, while "0" is laid out as 3.
    for (auto [text, level] : cases) {
        SCOPED_TRACE(text);
        view.playerSetsSelector(text);
        EXPECT_EQ(game.Niveau(), level);
        EXPECT_EQ(view.screen().selector, std::to_string(level));
        // The bottom disk's letter follows the level, e.g. 'D' at level 4.
        EXPECT_EQ(game.Disque_Bas(), 'A' + level - 1);
        EXPECT_TRUE(keepsInvariants(game));
    }
}

TEST(StrToInt, ReadsDecimalWholeNumbersOnly) {
    // Accepts at most one leading sign followed by decimal digits, with any number of leading
    // zeros. Spaces, hex prefixes and exponents are rejected, and any value outside int32 fails
    // rather than wrapping.
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {"", std::nullopt},
        {" ", std::nullopt},
        {"x", std::nullopt},
        {"3", 3},
        {"+4", 4},
        {"-1", -1},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"1e3", std::nullopt},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967299", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"18446744073709551621", std::nullopt},  // 2^64 + 5: must not wrap round to 5
        {"00000000000000000000042", 42},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE("'" + text + "'");
        if (value) {
            EXPECT_EQ(StrToInt(text), *value);
            continue;
        }
        // A case with no value must throw, with the quoted input in its message.
        try {
            StrToInt(text);
            ADD_FAILURE() << "no ConvertError";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + text + kNotAnInteger);
        }
    }
}

}  // namespace
}  // namespace kavro::test
