/*
 * Builds the fixed-size solution dialog around a SolutionPlayer: a header with the speed slider
 * and the move counter, the board view, a status line and five buttons. Buttons and slider only
 * call the player. The player's OnChange calls refresh(), which rewrites every text, enables the
 * buttons that fit the state and repaints the board, so the window keeps no play state beyond the
 * last state shown.
 */
#include "companion/solution_window.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include "companion/move_text.h"
#include "companion/speeds.h"
#include "companion/tower_view.h"
#include "platform/bevel.h"
#include "platform/colors.h"
#include "platform/font.h"
#include "puzzle/colour.h"

namespace companion {

namespace {

constexpr int kBoardTop = 60;
constexpr int kButtonTop = 326;
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 29;
// A raised frame around the header, and a lowered one whose inside, one pixel in, is the counter's
// place.
const QRect kHeaderBevel(1, 2, 526, 55);
const QRect kCounterBevel(352, 14, 160, 29);

// The desktop's palette, with the game's lavender as the window's colour and
// a text colour that reads on it (the desktop's own where it does: a dark
// theme's light text does not). Greyed text is left as the desktop greys it.
QPalette lavenderPalette(const QPalette& desktop) {
    QPalette palette = desktop;
    const QColor lavender = platform::toQColor(kavro::kWindowColour);
    palette.setColor(QPalette::Window, lavender);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(
            group, QPalette::WindowText,
            platform::readableTextOn(lavender, desktop.color(group, QPalette::WindowText)));
    return palette;
}

}  // namespace

SolutionWindow::SolutionWindow(int disks, QWidget* parent) : QDialog(parent), player_(disks, this) {
    setWindowTitle(QString::fromUtf8("Solution des tours de Kavro – %1 disques").arg(disks));
    // A window of its own in the task bar, fixed in size: no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setPalette(lavenderPalette(QApplication::palette()));

    createHeader();
    // The view reads the player itself; refresh() only asks it to repaint.
    towerView_ = new TowerView(player_, this);
    towerView_->setObjectName("Plateau");
    towerView_->setAccessibleName("Plateau");
    towerView_->move(0, kBoardTop);

    // A screen reader reads a label by its text: the move in words here.
    status_ = new QLabel(this);
    status_->setObjectName("Etat");
    status_->setAccessibleDescription(QString::fromUtf8("Coup en cours"));
    status_->setGeometry(8, 302, 512, 18);
    status_->setAlignment(Qt::AlignCenter);

    createButtons();
    // OnChange is hooked only once every label and button exists, since refresh() touches them
    // all; the call after it fills the first texts, as no change has happened yet.
    player_.OnChange = [this] { refresh(); };
    refresh();
}

QString SolutionWindow::counterText(int k, int total) {
    // counterText(3, 7) gives "Coup 3 / 7".
    return QString("Coup %1 / %2").arg(k).arg(total);
}

void SolutionWindow::createHeader() {
    // The & makes Alt+T a mnemonic; with the slider as buddy, it moves focus to the slider.
    auto* caption = new QLabel(QString::fromUtf8("Vi&tesse :"), this);
    caption->setFont(platform::windowFont(16, true));
    caption->move(20, 20);
    caption->adjustSize();

    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setObjectName("Vitesse");
    speed_->setAccessibleName("Vitesse");
    // Slider positions are indices into kSpeeds, one per tick mark; setSpeed() clamps them again.
    speed_->setRange(0, static_cast<int>(kSpeeds.size()) - 1);
    speed_->setPageStep(1);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setTickInterval(1);
    // Set before the connection below, so the first value does not reach setSpeed().
    speed_->setValue(player_.speed());
    speed_->setGeometry(104, 16, 124, 28);
    speed_->setToolTip(QString::fromUtf8("De la plus lente, à gauche, à la plus rapide, à droite"));
    caption->setBuddy(speed_);
    connect(speed_, &QSlider::valueChanged, this, [this](int value) { player_.setSpeed(value); });

    speedName_ = new QLabel(this);
    speedName_->setObjectName("NomVitesse");
    speedName_->setGeometry(236, 21, 100, 17);

    counter_ = new QLabel(this);
    counter_->setObjectName("Compteur");
    counter_->setAccessibleDescription(QString::fromUtf8("Coups joués sur le total"));
    counter_->setFont(platform::windowFont(16, true));
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setGeometry(kCounterBevel.adjusted(1, 1, -1, -1));
}

QPushButton* SolutionWindow::addButton(const QString& name, const QString& caption, int left) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(left, kButtonTop, kButtonWidth, kButtonHeight);
    // Without auto-default, a focused button does not take Enter, so Enter stays with Valider,
    // which is made the default below.
    button->setAutoDefault(false);
    return button;
}

void SolutionWindow::createButtons() {
    // The game's five button places along the bottom edge.
    validate_ = addButton("Valider", "&Valider", 3);
    pause_ = addButton("Pause", "&Pause", 111);
    step_ = addButton("PasAPas", QString::fromUtf8("Pa&s à pas"), 220);
    restart_ = addButton("Recommencer", "&Recommencer", 328);
    close_ = addButton("Fermer", "&Fermer", 436);

    validate_->setDefault(true);
    validate_->setToolTip("Choisissez la vitesse et validez");
    step_->setToolTip("Jouer un seul coup, puis attendre");
    restart_->setToolTip("Remettre la tour sur la base de gauche");

    connect(validate_, &QPushButton::clicked, this, [this] { player_.start(); });
    connect(pause_, &QPushButton::clicked, this, [this] { player_.togglePause(); });
    connect(step_, &QPushButton::clicked, this, [this] { player_.step(); });
    connect(restart_, &QPushButton::clicked, this, [this] {
        player_.restart();
        // Called after restart(), whose refresh has already re-enabled Valider, since a disabled
        // button cannot take focus.
        validate_->setFocus();
    });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    // Tab goes from the slider through the buttons, left to right.
    setTabOrder(speed_, validate_);
    setTabOrder(validate_, pause_);
    setTabOrder(pause_, step_);
    setTabOrder(step_, restart_);
    setTabOrder(restart_, close_);
    validate_->setFocus();
}

void SolutionWindow::refresh() {
    using State = SolutionPlayer::State;
    const State state = player_.state();

    counter_->setText(counterText(player_.shownMove(), player_.totalMoves()));
    speedName_->setText(QString::fromUtf8(kSpeeds[static_cast<std::size_t>(player_.speed())].name));
    status_->setText(statusText());

    validate_->setEnabled(state == State::kReady);
    // Pause works in every state between start and end; its caption follows togglePause(), reading
    // resume while paused.
    pause_->setEnabled(state != State::kReady && state != State::kFinished);
    pause_->setText(state == State::kPaused ? "Re&prendre" : "&Pause");
    step_->setEnabled(state != State::kFinished);
    restart_->setEnabled(state != State::kReady);
    // At the end, "Recommencer" is what one may want next.
    if (state == State::kFinished && shownState_ != State::kFinished) restart_->setFocus();
    shownState_ = state;

    towerView_->update();
}

QString SolutionWindow::statusText() const {
    using State = SolutionPlayer::State;
    // Fixed texts for the waiting states; while playing or stepping, the move in words, or nothing
    // if no move is known.
    switch (player_.state()) {
        case State::kReady:
            return "Choisissez la vitesse et validez.";
        case State::kPaused:
            return QString::fromUtf8("En pause : reprenez, ou avancez pas à pas.");
        case State::kFinished:
            // With 7 moves and 3 disks: "Terminé : 7 coups, le moins possible pour 3 disques."
            return QString::fromUtf8("Terminé : %1 coups, le moins possible pour %2 disques.")
                .arg(player_.totalMoves())
                .arg(player_.disks());
        case State::kPlaying:
        case State::kStepping:
            break;
    }
    const std::optional<Move> move = player_.currentMove();
    return move ? QString::fromStdString(describeMove(*move)) : QString();
}

void SolutionWindow::paintEvent(QPaintEvent* event) {
    // The dialog's own painting goes first, so the bevels are drawn over the window colour.
    QDialog::paintEvent(event);
    QPainter painter(this);
    platform::paintBevel(painter, kHeaderBevel, platform::TBevelShape::bsBox,
                         platform::TBevelStyle::bsRaised);
    platform::paintBevel(painter, kCounterBevel, platform::TBevelShape::bsBox,
                         platform::TBevelStyle::bsLowered);
}

}  // namespace companion
