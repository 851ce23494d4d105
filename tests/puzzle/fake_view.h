#pragma once
// A window for the game control to talk to in tests. It records every view
// call in order, keeps what the real window would show, honours the level
// selector's contract, and answers dialogs and random draws from a script
// (or from a seeded generator once the script runs out).

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/game.h"
#include "puzzle/view.h"

namespace kavro::test {

// The form's own colour in the window's description.
inline constexpr Colour kFormColour = 0xFFDFDF;

// What the window shows, as far as the game control sets it. Starts as the
// window's description has it.
struct Screen {
    Colour fill = clSilver;  // of the poles and bases
    Colour windowColour = kFormColour;
    std::array<bool, 4> enabled{true, false, true, true};  // indexed by Control
    std::array<std::string, 4> caption{Game::kJouer, "A&bandonner", "", ""};
    std::string selector = "3";
    // The pieces as the window last heard of them through pieceChanged.
    std::array<Piece, 9> pieces{};

    bool isEnabled(Control c) const { return enabled[static_cast<std::size_t>(c)]; }
    const std::string& captionOf(Control c) const { return caption[static_cast<std::size_t>(c)]; }
    const Piece& piece(char letter) const;
};

// A message dialog as it was shown, with the window and the game behind it
// at the moment it was open.
struct Dialog {
    MessageKind kind = MessageKind::Information;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    Screen screen;
    std::array<Piece, 9> board{};
    std::int32_t nbEssais = 0;
    bool enJeu = false;
    std::uint8_t niveau = 0;
};

class FakeView : public View {
public:
    // The call log reads like this, one entry a call:
    //   "fill FFFFFF", "piece A", "enable BAbandon", "disable SpinEdit1",
    //   "caption Label_Essais=7", "selector?", "selector=5", "SpinEdit1Change",
    //   "colour?", "colour=1A2B3C", "repaint", "pause 10",
    //   "message Information BRAVO Ok", "random 2147483647".
    // "SpinEdit1Change" marks the change handler being run by the selector.

    // Routes the selector's changes to this game's handler and starts the
    // mirror of the pieces from its board. Call before anything else.
    void attach(Game& game);

    void setMarkedFill(Colour colour) override;
    void pieceChanged(const Piece& before, const Piece& after) override;
    void setEnabled(Control control, bool enabled) override;
    void setCaption(Control control, const std::string& caption) override;
    std::string selectorText() const override;
    void setSelectorText(const std::string& text) override;
    Colour windowColour() const override;
    void setWindowColour(Colour colour) override;
    void repaintNow() override;
    void pause(int milliseconds) override;
    MessageResult showMessage(MessageKind kind, const std::string& text,
                              MessageButtons buttons) override;
    std::int32_t random(std::int32_t bound) override;

    // The player changes the selector's text (arrows, Delete key): the change
    // handler runs when the text differs, and what it throws reaches the caller.
    void playerSetsSelector(const std::string& text);

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The log without the entries that start with any of the prefixes.
    std::vector<std::string> callsWithout(std::initializer_list<std::string_view> prefixes) const;
    int count(std::string_view entry) const;

    const Screen& screen() const { return screen_; }
    const std::vector<Dialog>& dialogs() const { return dialogs_; }

    void scriptAnswers(std::deque<MessageResult> answers) { answers_ = std::move(answers); }
    void scriptDraws(std::deque<std::int32_t> draws) { scriptedDraws_ = std::move(draws); }
    void seedDraws(std::uint32_t seed) { generator_.seed(seed); }
    // Every value handed out by random(), in order.
    const std::vector<std::int32_t>& draws() const { return draws_; }

private:
    void log(std::string entry) const { calls_.push_back(std::move(entry)); }
    void writeSelector(const std::string& text);

    Game* game_ = nullptr;
    Screen screen_;
    std::vector<Dialog> dialogs_;
    std::deque<MessageResult> answers_;
    std::deque<std::int32_t> scriptedDraws_;
    std::vector<std::int32_t> draws_;
    std::mt19937 generator_{12345};
    mutable std::vector<std::string> calls_;
};

std::string controlName(Control control);
std::string hex(Colour colour);

}  // namespace kavro::test
