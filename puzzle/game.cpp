/*
 * Carries out the game control declared in game.h: the window's events arrive at the Game methods,
 * which change the Board and report back through View. Each method that moves pieces copies the
 * nine pieces first, changes the board, then passes the copy to notifyChanges, so the view hears
 * only of pieces whose place, visibility or draggable mark differ. A drop rewrites three links,
 * and the game ends once bases L and M are both bare. Fin_Partie judges the move count against the
 * least for the level and flashes the window on a perfect game.
 */
#include "puzzle/game.h"

#include <algorithm>
#include <climits>
#include <string>

namespace kavro {

namespace {

constexpr std::int32_t kFlashesPerDisk = 20;
constexpr int kFlashPauseMs = 10;
constexpr std::int32_t kDrawBound = 0x7FFFFFFF;

// Links are left out: a change of links alone reaches the view as nothing.
bool sameOnScreen(const Piece& a, const Piece& b) {
    return a.rect() == b.rect() && a.visible == b.visible && a.draggable == b.draggable;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
    auto fail = [&]() -> std::int32_t {
        throw ConvertError("'" + text + "' n'est pas une valeur entière correcte");
    };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // An empty text or a lone sign has no digits and fails here.
    if (i == text.size()) return fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return fail();
        value = value * 10 + (c - '0');
        // The cap is one above INT_MAX so that "-2147483648" passes: 2147483648 is allowed here,
        // then negated to INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) return fail();
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return fail();
    return static_cast<std::int32_t>(value);
}

void Game::FormCreate() {
    nbEssais_ = 0;
    Choisit_Niveau(3);
    // Choisit_Niveau may write the selector, which runs SpinEdit1Change and sets niveau_ from its
    // text; niveau_ is set to 3 again after that.
    niveau_ = 3;
}

void Game::Initialise_Hints() {
    board_.Initialise_Hints();
}

void Game::Choisit_Niveau(std::uint8_t n) {
    n = std::clamp(n, Board::kMinLevel, Board::kMaxLevel);
    const auto before = board_.pieces();
    board_.layOut(n);
    notifyChanges(before);
    // The selector is written last: a change runs SpinEdit1Change at once,
    // which lays the same level out again and finds the text matching.
    const std::string text = std::to_string(n);
    if (view_.selectorText() != text) view_.setSelectorText(text);
}

void Game::CDragOver(char Sender, char Source, int /*X*/, int /*Y*/, DragState /*State*/,
                     bool& Accept) const {
    const Piece* target = board_.find(Sender);
    const Piece* disk = board_.find(Source);
    // The target must have nothing on it, the disk must be narrower, and a game must be running.
    Accept = target && disk && target->above() == kNone && mayRestOn(disk->width, target->width) &&
             enJeu_;
}

void Game::CDragDrop(char Sender, char Source, int /*X*/, int /*Y*/) {
    Piece* target = board_.find(Sender);
    Piece* disk = board_.find(Source);
    Piece* below = disk ? board_.find(disk->below()) : nullptr;
    // A link that names no piece cannot come from play; leave the board as it is.
    if (!target || !below) return;

    const auto before = board_.pieces();
    ++nbEssais_;
    view_.setCaption(Control::Label_Essais, std::to_string(nbEssais_));

    const Rect place = placeOn(target->rect(), disk->width, disk->height);
    disk->top = place.top;
    disk->left = place.left;
    // Bases sort after 'F' and disks larger than Disque_Bas are out of play, so only a disk of the
    // current level becomes draggable again.
    if (below->letter <= board_.Disque_Bas()) below->draggable = true;
    // Old support loses its top, the disk rests on the target with nothing above, and the target
    // gets the disk as its top.
    below->link = std::string{below->below(), kNone};
    disk->link = std::string{target->letter, kNone};
    target->link = std::string{target->below(), disk->letter};
    target->draggable = false;
    notifyChanges(before);

    // Both bare means every disk of the level stands on R.
    if (board_.at('L').link == "XX" && board_.at('M').link == "XX") Fin_Partie();
}

void Game::BDemarrerClick() {
    setMarkedFill(clWhite);
    enJeu_ = true;
    setDraggable('A', true);
    view_.setEnabled(Control::BDemarrer, false);
    view_.setEnabled(Control::SpinEdit1, false);
    view_.setEnabled(Control::BAbandon, true);
}

void Game::BAbandonClick() {
    setMarkedFill(clSilver);
    enJeu_ = false;
    for (char letter : {'A', 'B', 'C', 'D', 'E', 'F'}) setDraggable(letter, false);
    view_.setCaption(Control::BDemarrer, kRejouer);
    view_.setEnabled(Control::BDemarrer, true);
    view_.setEnabled(Control::SpinEdit1, true);
    nbEssais_ = 0;
    view_.setCaption(Control::Label_Essais, "");
    Choisit_Niveau(niveau_);
    view_.setEnabled(Control::BAbandon, false);
}

void Game::SpinEdit1Change() {
    const std::int32_t value = StrToInt(view_.selectorText());
    // The low 8 bits wrap, e.g. 259 becomes 3; a level of 7 is clamped to 6, and writing "6" runs
    // this handler again, setting niveau_ to 6.
    niveau_ = static_cast<std::uint8_t>(value);  // the level keeps the low 8 bits
    Choisit_Niveau(niveau_);
}

void Game::Fin_Partie() {
    enJeu_ = false;
    setDraggable('A', false);
    Juge_Partie(niveau_);
    view_.setCaption(Control::BDemarrer, kRejouer);
    view_.setEnabled(Control::BDemarrer, true);
    view_.setEnabled(Control::SpinEdit1, true);
    // Runs after the judgement, which still needs the level just played.
    Choisit_Niveau(3);
    nbEssais_ = 0;
    view_.setCaption(Control::Label_Essais, "");
}

void Game::Juge_Partie(std::uint8_t level) {
    // The least count is 2^n - 1: 7, 15, 31, and 63 for level 6 or any other value.
    std::int32_t least = 63;
    switch (level) {
        case 3:
            least = 7;
            break;
        case 4:
            least = 15;
            break;
        case 5:
            least = 31;
            break;
        default:
            break;
    }
    if (nbEssais_ == least) {
        // The window's colour is saved before the flash and put back after it.
        const Colour colour = view_.windowColour();
        Clignote_Fiche();
        view_.setWindowColour(colour);
        view_.setEnabled(Control::BAbandon, false);
        view_.showMessage(MessageKind::Information, kBravo, MessageButtons::Ok);
    } else {
        view_.showMessage(
            MessageKind::Warning,
            "C'est bien, mais on pouvait y arriver en " + std::to_string(least) + " coups",
            MessageButtons::Ok);
    }
    setMarkedFill(clSilver);
}

void Game::Clignote_Fiche() {
    // Level 4 gives 80 steps, each of at least 10 ms.
    const std::int32_t flashes = kFlashesPerDisk * niveau_;
    for (std::int32_t i = 0; i < flashes; ++i) {
        // Calm, a step takes at least the pause, so kCalmSteps steps apart
        // the colour changes at most twice a second, the colour put back
        // after the flash included.
        if (!calmCelebration_ || (i % kCalmSteps == 0 && i + kCalmSteps <= flashes))
            view_.setWindowColour(view_.random(kDrawBound));
        view_.repaintNow();
        view_.pause(kFlashPauseMs);
    }
}

void Game::setDraggable(char letter, bool draggable) {
    Piece& piece = board_.at(letter);
    // Nothing is reported when the mark already has this value.
    if (piece.draggable == draggable) return;
    const Piece before = piece;
    piece.draggable = draggable;
    view_.pieceChanged(before, piece);
}

void Game::notifyChanges(const std::array<Piece, 9>& before) {
    const auto& after = board_.pieces();
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!sameOnScreen(before[i], after[i])) view_.pieceChanged(before[i], after[i]);
}

}  // namespace kavro
