#pragma once
// What the game control asks of the window. Every operation is carried out
// before it returns.

#include <cstdint>
#include <string>

#include "puzzle/colour.h"
#include "puzzle/piece.h"

namespace kavro {

// The controls whose state or caption the game control sets.
enum class Control { BDemarrer, BAbandon, SpinEdit1, Label_Essais };

enum class MessageKind { Information, Warning, Confirmation };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No, Cancel };

class View {
public:
    virtual ~View() = default;

    // Fill colour of every control marked with tag 1: the poles and the bases.
    virtual void setMarkedFill(Colour colour) = 0;
    // A piece's place, visibility or draggable mark has changed on the board;
    // `before` is the piece as it was. The window redraws what needs it.
    virtual void pieceChanged(const Piece& before, const Piece& after) = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setCaption(Control control, const std::string& caption) = 0;

    // The level selector. Writing a text that differs from the shown one runs
    // the selector's change handler (Game::SpinEdit1Change) at once, inside
    // the write; writing the shown text runs nothing.
    virtual std::string selectorText() const = 0;
    virtual void setSelectorText(const std::string& text) = 0;

    virtual Colour windowColour() const = 0;
    virtual void setWindowColour(Colour colour) = 0;
    // Draws the whole window on the screen before returning, without running
    // the event loop.
    virtual void repaintNow() = 0;
    // Sleeps; handles no events meanwhile.
    virtual void pause(int milliseconds) = 0;
    // Modal; returns when the player has closed the dialog.
    virtual MessageResult showMessage(MessageKind kind, const std::string& text,
                                      MessageButtons buttons) = 0;
    // A uniform draw in [0, bound) from the program's one generator.
    virtual std::int32_t random(std::int32_t bound) = 0;
};

}  // namespace kavro
