#pragma once
// The game control around the board: start, abandon, level change, the move
// rules and the end of a game with its judgement and celebration flash.
// The window forwards its events here; everything that reaches the screen
// goes back through View.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "puzzle/board.h"
#include "puzzle/view.h"

namespace kavro {

// A text that is no whole number where one is needed.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole number written in decimal digits (with an optional sign).
// Throws ConvertError "'<text>' n'est pas une valeur entière correcte".
std::int32_t StrToInt(const std::string& text);

enum class DragState { Enter, Leave, Move };

class Game {
public:
    static constexpr const char* kJouer = "&Jouer";
    static constexpr const char* kRejouer = "&Rejouer";
    static constexpr const char* kBravo = "BRAVO";

    explicit Game(View& view) : view_(view) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const Board& board() const { return board_; }

    std::int32_t Nb_Essais() const { return nbEssais_; }
    bool En_Jeu() const { return enJeu_; }
    std::uint8_t Niveau() const { return niveau_; }
    char Disque_Bas() const { return board_.Disque_Bas(); }

    // The game's share of the window's creation: counter 0, level 3 laid out, Niveau 3.
    void FormCreate();

    void Initialise_Hints();
    // Lays out level n; a number outside 3..6 is taken as the nearest level.
    void Choisit_Niveau(std::uint8_t n);

    // The acceptance test: may Source be dropped on Sender? Letters name pieces.
    void CDragOver(char Sender, char Source, int X, int Y, DragState State, bool& Accept) const;
    // The drop, for a target whose acceptance test said yes.
    void CDragDrop(char Sender, char Source, int X, int Y);

    void BDemarrerClick();
    void BAbandonClick();
    // Throws ConvertError when the selector shows no whole number.
    void SpinEdit1Change();

    void Juge_Partie(std::uint8_t level);
    void Clignote_Fiche();

    // The celebration for a player whose desktop asks for less motion: the
    // same steps, each a repaint and a pause, and the same end, but a new
    // colour only every kCalmSteps steps, never within kCalmSteps steps of
    // the end, where the window's own colour comes back. Off by default.
    static constexpr std::int32_t kCalmSteps = 50;
    void setCalmCelebration(bool calm) { calmCelebration_ = calm; }
    bool calmCelebration() const { return calmCelebration_; }

private:
    void Fin_Partie();
    void setMarkedFill(Colour colour) { view_.setMarkedFill(colour); }
    void setDraggable(char letter, bool draggable);
    void notifyChanges(const std::array<Piece, 9>& before);

    View& view_;
    Board board_;
    std::int32_t nbEssais_ = 0;
    bool enJeu_ = false;
    std::uint8_t niveau_ = 0;
    bool calmCelebration_ = false;
};

}  // namespace kavro
