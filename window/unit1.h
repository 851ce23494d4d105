#pragma once
// The main window of the game: its controls in creation order and the event
// handlers, which forward to the game. The game reaches the window back
// through Form1View.

#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/form.h"
#include "puzzle/game.h"
#include "puzzle/view.h"

namespace platform {
class Bevel;
class Shape;
class Label;
class Image;
class Button;
class BitBtn;
class SpinEdit;
class FormKeys;
}  // namespace platform

namespace kavro {

class Announcer;
class KeyboardMoves;
class PieceShape;

class TForm1 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    Game& game() { return game_; }
    const Game& game() const { return game_; }

    // The piece control of a letter, or nullptr.
    PieceShape* piece(char letter) const;

    // Event handlers.
    void FormCreate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormClose(QObject* Sender, platform::CloseAction& Action);
    void BDemarrerClick(QObject* Sender);
    void BAbandonClick(QObject* Sender);
    void SpinEdit1Change(QObject* Sender);
    void CDragOver(QObject* Sender, QObject* Source, int X, int Y, platform::DragState State,
                   bool& Accept);
    void CDragDrop(QObject* Sender, QObject* Source, int X, int Y);
    void Timer1Timer(QObject* Sender);
    void BBAideClick(QObject* Sender);
    void BSolutionClick(QObject* Sender);

    // The moves made from the keyboard, and what the window says to a
    // screen reader.
    // Both are made with the window, after its controls.
    KeyboardMoves* keyboardMoves() const { return keyboardMoves_; }
    Announcer* announcer() const { return announcer_; }

    // The emblem's frame counter and frame size.
    std::int32_t Image_Courante = 0;
    std::int32_t Largeur_Vignette = 40;
    std::int32_t Hauteur_Vignette = 40;

    // The controls, in creation order.
    platform::Bevel* Bevel1 = nullptr;
    platform::Bevel* Bevel4 = nullptr;
    platform::Bevel* Bevel3 = nullptr;
    platform::Bevel* Bevel2 = nullptr;
    platform::Shape* Shape3 = nullptr;
    platform::Shape* Shape2 = nullptr;
    platform::Shape* Shape1 = nullptr;
    PieceShape* L = nullptr;
    PieceShape* F = nullptr;
    PieceShape* E = nullptr;
    PieceShape* D = nullptr;
    PieceShape* C = nullptr;
    PieceShape* B = nullptr;
    PieceShape* M = nullptr;
    PieceShape* R = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Label* Label_Essais = nullptr;
    PieceShape* A = nullptr;
    platform::Label* Label3 = nullptr;
    platform::Image* Image1 = nullptr;
    platform::Image* Image2 = nullptr;
    platform::BitBtn* BBQuitter = nullptr;
    platform::Button* BDemarrer = nullptr;
    platform::SpinEdit* SpinEdit1 = nullptr;
    platform::BitBtn* BBAide = nullptr;
    platform::Button* BSolution = nullptr;
    platform::Button* BAbandon = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void createControls();
    void bindEvents();
    char letterOf(QObject* control) const;

    friend class Form1View;
    std::unique_ptr<View> view_;
    Game game_;
    platform::FormKeys* keys_ = nullptr;
    Announcer* announcer_ = nullptr;
    KeyboardMoves* keyboardMoves_ = nullptr;
};

// The one main window of the program, set while it exists.
extern TForm1* Form1;

}  // namespace kavro
