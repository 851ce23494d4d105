/*
 * Implements the recording view. Each override appends one text entry to the log before it updates
 * the mirrored Screen, so the log keeps the order in which the game called the view. attach gives
 * the view a Game, which lets selector writes run its SpinEdit1Change handler and lets
 * pieceChanged compare notices with the board; before attach, both are skipped. showMessage
 * freezes the screen and game state into a Dialog and returns the next scripted answer. random
 * returns the next scripted draw, or a generator value once the script is empty, and records every
 * value it hands out.
 */
#include "fake_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support_board.h"

namespace kavro::test {

namespace {

// Relies on the Control values being 0..3 in enum order, which matches the four-element arrays in
// Screen.
std::size_t indexOf(Control c) {
    return static_cast<std::size_t>(c);
}

// Gives the letter's position in Board::kLetters. A letter not found gives kLetters' size, and the
// callers pass that to at(), which checks the index.
std::size_t pieceIndex(char letter) {
    const auto& letters = Board::kLetters;
    return static_cast<std::size_t>(std::find(letters.begin(), letters.end(), letter) -
                                    letters.begin());
}

std::string kindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return "Information";
        case MessageKind::Warning:
            return "Warning";
        case MessageKind::Confirmation:
            return "Confirmation";
    }
    // Reached only for a value outside the three named kinds.
    return "?";
}

}  // namespace

// These names appear in log entries such as "enable BAbandon" and "caption Label_Essais=7".
std::string controlName(Control control) {
    switch (control) {
        case Control::BDemarrer:
            return "BDemarrer";
        case Control::BAbandon:
            return "BAbandon";
        case Control::SpinEdit1:
            return "SpinEdit1";
        case Control::Label_Essais:
            return "Label_Essais";
    }
    return "?";
}

// Writes six uppercase hex digits, zero-padded: 0x2468AC gives "2468AC" and 0x0000FF gives
// "0000FF". The 16-byte buffer holds the eight digits of any 32-bit value plus the terminator.
std::string hex(Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

const Piece& Screen::piece(char letter) const {
    return pieces.at(pieceIndex(letter));
}

void FakeView::attach(Game& game) {
    game_ = &game;
    // Starting the mirror equal to the board is what lets pieceChanged's first check pass on the
    // first notice.
    screen_.pieces = game.board().pieces();
}

void FakeView::setMarkedFill(Colour colour) {
    log("fill " + hex(colour));
    screen_.fill = colour;
}

void FakeView::pieceChanged(const Piece& before, const Piece& after) {
    log(std::string("piece ") + after.letter);
    // The entry is logged before this assertion, so a failing notice still appears in the log.
    // ASSERT_EQ leaves the function on failure, and the mirror then stays as it was.
    ASSERT_EQ(before.letter, after.letter);
    Piece& shown = screen_.pieces.at(pieceIndex(after.letter));
    // The window redraws from these notices alone, so `before` must be what
    // it shows and `after` what the board now holds.
    EXPECT_EQ(onScreen(before), onScreen(shown)) << "stale 'before' in pieceChanged";
    if (game_) {
        EXPECT_EQ(onScreen(after), onScreen(game_->board().at(after.letter)))
            << "'after' in pieceChanged is not the board's piece";
    }
    // The mirror is updated last, so the next notice's `before` is compared against this `after`.
    shown = after;
}

void FakeView::setEnabled(Control control, bool enabled) {
    log((enabled ? "enable " : "disable ") + controlName(control));
    screen_.enabled[indexOf(control)] = enabled;
}

void FakeView::setCaption(Control control, const std::string& caption) {
    log("caption " + controlName(control) + "=" + caption);
    screen_.caption[indexOf(control)] = caption;
}

std::string FakeView::selectorText() const {
    // The read is logged as well, which is why many tests filter "selector?" out.
    log("selector?");
    return screen_.selector;
}

void FakeView::setSelectorText(const std::string& text) {
    log("selector=" + text);
    writeSelector(text);
}

void FakeView::playerSetsSelector(const std::string& text) {
    log("player selector=" + text);
    writeSelector(text);
}

// Equal text does nothing, so "SpinEdit1Change" is logged only for a real change. The handler runs
// after the new text is stored so that it reads that text, and anything it throws reaches the
// caller of setSelectorText or playerSetsSelector.
void FakeView::writeSelector(const std::string& text) {
    if (text == screen_.selector) return;
    screen_.selector = text;
    log("SpinEdit1Change");
    if (game_) game_->SpinEdit1Change();
}

Colour FakeView::windowColour() const {
    log("colour?");
    return screen_.windowColour;
}

void FakeView::setWindowColour(Colour colour) {
    log("colour=" + hex(colour));
    screen_.windowColour = colour;
}

// Only logs; nothing is drawn.
void FakeView::repaintNow() {
    log("repaint");
}

// Only logs and never waits, so a celebration runs at once in tests.
void FakeView::pause(int milliseconds) {
    log("pause " + std::to_string(milliseconds));
}

MessageResult FakeView::showMessage(MessageKind kind, const std::string& text,
                                    MessageButtons buttons) {
    log("message " + kindName(kind) + " " + text +
        (buttons == MessageButtons::Ok ? " Ok" : " YesNo"));
    // The screen is copied as it stands when the dialog opens, so later calls cannot alter it. The
    // game fields stay empty and zero unless a game is attached.
    Dialog dialog{kind, text, buttons, screen_, {}, 0, false, 0};
    if (game_) {
        dialog.board = game_->board().pieces();
        dialog.nbEssais = game_->Nb_Essais();
        dialog.enJeu = game_->En_Jeu();
        dialog.niveau = game_->Niveau();
    }
    dialogs_.push_back(std::move(dialog));
    // Once the scripted answers run out, every dialog answers Ok.
    if (answers_.empty()) return MessageResult::Ok;
    const MessageResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::int32_t FakeView::random(std::int32_t bound) {
    log("random " + std::to_string(bound));
    std::int32_t value = 0;
    // A scripted value is returned as given, even outside 0..bound-1; only the generator's draws
    // are bounded.
    if (!scriptedDraws_.empty()) {
        value = scriptedDraws_.front();
        scriptedDraws_.pop_front();
    } else {
        value = std::uniform_int_distribution<std::int32_t>(0, bound - 1)(generator_);
    }
    // Draws from both sources are recorded, so draws() can be compared with a script.
    draws_.push_back(value);
    return value;
}

std::vector<std::string> FakeView::callsWithout(
    std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> kept;
    for (const auto& call : calls_) {
        // An entry is dropped when it starts with any prefix, so "colour" drops both "colour?" and
        // "colour=FFDFDF".
        const bool drop = std::any_of(prefixes.begin(), prefixes.end(),
                                      [&](std::string_view p) { return call.starts_with(p); });
        if (!drop) kept.push_back(call);
    }
    return kept;
}

int FakeView::count(std::string_view entry) const {
    // Counts only entries equal to `entry` as a whole, unlike the prefix match in callsWithout.
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), entry));
}

}  // namespace kavro::test
