#pragma once
// The companion's window: the tower of n disks on the game's board, a
// speed control, "&Valider" to start, then the solution played move by
// move with its counter "Coup k / N"; pause and resume, one step at a time,
// start again and close at any time.

#include <QDialog>

#include "companion/solution_player.h"

class QLabel;
class QPushButton;
class QSlider;

namespace companion {

class TowerView;

class SolutionWindow : public QDialog {
    Q_OBJECT
public:
    // Client size: the game's width, the board a little taller so that a
    // disk can be carried above the poles.
    static constexpr int kClientWidth = 528;
    static constexpr int kClientHeight = 360;

    explicit SolutionWindow(int disks, QWidget* parent = nullptr);

    SolutionPlayer& player() { return player_; }
    TowerView& towerView() { return *towerView_; }

    // The counter's text for k moves of total.
    static QString counterText(int k, int total);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createHeader();
    void createButtons();
    QPushButton* addButton(const QString& name, const QString& caption, int left);
    void refresh();
    QString statusText() const;

    SolutionPlayer player_;
    TowerView* towerView_ = nullptr;
    QSlider* speed_ = nullptr;
    QLabel* speedName_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* validate_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* restart_ = nullptr;
    QPushButton* close_ = nullptr;
    // The state shown last, to see the solution come to its end.
    SolutionPlayer::State shownState_ = SolutionPlayer::State::kReady;
};

}  // namespace companion
