/*
 * Form1View serves the game's View interface with a single TForm1. It holds only a reference, so
 * the window must outlive the view. Each override acts at once on that window rather than queueing
 * work.
 */
#pragma once
// The view operations of the game, carried out on the main window's controls.

#include "puzzle/view.h"

namespace kavro {

class TForm1;

class Form1View final : public View {
public:
    explicit Form1View(TForm1& form) : form_(form) {}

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

private:
    // Bound at construction; never reseated or owned.
    TForm1& form_;
};

}  // namespace kavro
