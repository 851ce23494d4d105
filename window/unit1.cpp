#include "window/unit1.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <optional>

#include "platform/application.h"
#include "platform/bevel.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/form_keys.h"
#include "platform/guarded.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/launcher.h"
#include "platform/message_dialog.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "platform/system.h"
#include "puzzle/stack.h"
#include "resources/pictures.h"
#include "window/announcer.h"
#include "window/board_speech.h"
#include "window/form1_accessible.h"
#include "window/form1_description.h"
#include "window/form1_view.h"
#include "window/keyboard_moves.h"
#include "window/piece_shape.h"

namespace kavro {

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kCloseQuestion = "Voulez-vous vraiment quitter le jeu";
constexpr int kTimerInterval = 1000;

QFont controlFont(const ControlDescription& d, const QFont& formFont) {
    return d.fontPixels == 0 ? formFont : platform::windowFont(d.fontPixels, d.bold);
}

template <typename T>
void setHintSettings(T* control, const ControlDescription& d) {
    if (d.hint) control->Hint = QString::fromUtf8(d.hint);
    if constexpr (requires { control->ShowHint; }) control->ShowHint = d.showHint;
}

// A hint that shows is also what a screen reader says of the button.
void describeForScreenReaders(QWidget* button, const ControlDescription& d) {
    if (d.hint && d.showHint) button->setAccessibleDescription(QString::fromUtf8(d.hint));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : platform::Form(parent), view_(std::make_unique<Form1View>(*this)), game_(*view_) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(form1::kCaption));
    // A fixed dialog frame: a title and a close box, no minimise or maximise
    // box, no resizing. The window stays of the normal kind: a dialog with no
    // owner is made transient for the whole program on X11, and task bars
    // then give the program no button of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(form1::kClientWidth, form1::kClientHeight);
    // The task bar and the window switcher show it; the frame itself has none.
    // The program's icon serves when the program has set it already.
    if (QGuiApplication::windowIcon().isNull()) setWindowIcon(res::windowIcon());
    setColor(form1::kColor);
    // The labels' text is chosen to read on the lavender, and keeps its
    // colour while the celebration flash changes the window's for a moment.
    setTextGround(form1::kColor);
    setFont(platform::windowFont());

    installForm1Accessibility();
    createControls();
    bindEvents();
    keys_ = new platform::FormKeys(this);
    announcer_ = new Announcer(this);
    keyboardMoves_ = new KeyboardMoves(*this, *announcer_);

    // The timer is armed with the window and runs as long as it lives.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this,
            [this] { platform::Guarded([this] { Timer1Timer(Timer1); }); });
    Timer1->start();

    Form1 = this;
    // An error in the creation handler is reported and the start goes on,
    // with the window as far as the handler got.
    try {
        FormCreate(this);
    } catch (const std::exception& e) {
        if (auto* app = platform::Application::instance()) app->ShowException(e);
    }
}

TForm1::~TForm1() {
    // The keyboard moves watch every event of the application and read this
    // window's pieces: they go first, while the window is still whole.
    delete keyboardMoves_;
    keyboardMoves_ = nullptr;
    if (Form1 == this) Form1 = nullptr;
}

bool TForm1::event(QEvent* e) {
    const bool handled = platform::Form::event(e);
    // The focused control shows its focus frame at all times, not only once
    // the keyboard has moved the focus: right after start Enter and Space
    // press the close button, and the player should see which button has
    // it. Qt forgets the setting each time the window is activated.
    if (e->type() == QEvent::WindowActivate) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = focusWidget()) focus->update();
    }
    return handled;
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    // The keys the buttons and the selector leave come here: the digits of
    // the moves and Escape among them.
    if (keyboardMoves_ && keyboardMoves_->keyPress(e)) {
        e->accept();
        return;
    }
    platform::Form::keyPressEvent(e);
}

void TForm1::paintEvent(QPaintEvent* e) {
    platform::Form::paintEvent(e);
    if (keyboardMoves_ && keyboardMoves_->held() != kNone) keyboardMoves_->paintHeld(e->region());
}

void TForm1::createControls() {
    for (const ControlDescription& d : form1::controls()) {
        const QString name = QString::fromUtf8(d.name);
        switch (d.kind) {
            case ControlKind::Bevel: {
                auto* bevel = new platform::Bevel(this, name, d.rect);
                bevel->setShape(d.bevelShape);
                bevel->setStyle(d.bevelStyle);
                break;
            }
            case ControlKind::Shape:
            case ControlKind::Piece: {
                platform::Shape* shape = d.kind == ControlKind::Piece
                                             ? new PieceShape(this, game_.board(), d.name[0])
                                             : new platform::Shape(this, name, d.rect);
                shape->setShapeType(d.shapeType);
                shape->setBrushColor(d.brush);
                shape->setPenColor(d.pen);
                shape->Tag = d.tag;
                break;
            }
            case ControlKind::Label: {
                auto* label = new platform::Label(this, name, d.rect);
                if (d.fontPixels) label->setFont(controlFont(d, font()));
                label->setCaption(QString::fromUtf8(d.caption));
                setHintSettings(label, d);
                break;
            }
            case ControlKind::Image: {
                auto* image = new platform::Image(this, name, d.rect);
                image->setVisible(d.visible);
                break;
            }
            case ControlKind::BitBtnClose:
            case ControlKind::BitBtnHelp: {
                auto* button = new platform::BitBtn(this, name);
                button->setKind(d.kind == ControlKind::BitBtnClose ? platform::BitBtnKind::bkClose
                                                                   : platform::BitBtnKind::bkHelp);
                button->setGeometry(d.rect);
                button->TabOrder = d.tabOrder;
                setHintSettings(button, d);
                describeForScreenReaders(button, d);
                break;
            }
            case ControlKind::Button: {
                auto* button = new platform::Button(this, name);
                button->setCaption(QString::fromUtf8(d.caption));
                button->setGeometry(d.rect);
                button->TabOrder = d.tabOrder;
                button->setEnabled(d.enabled);
                setHintSettings(button, d);
                describeForScreenReaders(button, d);
                break;
            }
            case ControlKind::SpinEdit: {
                auto* spin = new platform::SpinEdit(this, name);
                spin->MinValue = 3;
                spin->MaxValue = 6;
                spin->setText("3");
                spin->setGeometry(d.rect);
                spin->TabOrder = d.tabOrder;
                // The label beside it is painted on the form; a screen
                // reader hears the selector by this name.
                spin->setAccessibleName(QStringLiteral("Nombre de disques"));
                break;
            }
        }
    }

    auto find = [this]<typename T>(T*& member, const char* name) {
        member = qobject_cast<T*>(FindComponent(QString::fromUtf8(name)));
        Q_ASSERT(member);
    };
    find(Bevel1, "Bevel1");
    find(Bevel4, "Bevel4");
    find(Bevel3, "Bevel3");
    find(Bevel2, "Bevel2");
    find(Shape3, "Shape3");
    find(Shape2, "Shape2");
    find(Shape1, "Shape1");
    find(L, "L");
    find(F, "F");
    find(E, "E");
    find(D, "D");
    find(C, "C");
    find(B, "B");
    find(M, "M");
    find(R, "R");
    find(Label1, "Label1");
    find(Label_Essais, "Label_Essais");
    find(A, "A");
    find(Label3, "Label3");
    find(Image1, "Image1");
    find(Image2, "Image2");
    find(BBQuitter, "BBQuitter");
    find(BDemarrer, "BDemarrer");
    find(SpinEdit1, "SpinEdit1");
    find(BBAide, "BBAide");
    find(BSolution, "BSolution");
    find(BAbandon, "BAbandon");

    Image1->setAutoSize(true);
    Image1->setPicture(res::readPicture(QString::fromUtf8(res::kEmblemSheet)));
}

void TForm1::bindEvents() {
    using namespace std::placeholders;
    OnCloseQuery = [this](QObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](QObject* s, platform::CloseAction& action) { FormClose(s, action); };
    BDemarrer->OnClick = [this](QObject* s) { BDemarrerClick(s); };
    BAbandon->OnClick = [this](QObject* s) { BAbandonClick(s); };
    SpinEdit1->OnChange = [this](QObject* s) { SpinEdit1Change(s); };
    BBAide->OnClick = [this](QObject* s) { BBAideClick(s); };
    BSolution->OnClick = [this](QObject* s) { BSolutionClick(s); };
    // Disk A takes no drop: only B to F and the bases carry the handlers.
    for (PieceShape* p : {L, F, E, D, C, B, M, R}) {
        p->OnDragOver = [this](QObject* s, QObject* src, int x, int y, platform::DragState st,
                               bool& accept) { CDragOver(s, src, x, y, st, accept); };
        p->OnDragDrop = [this](QObject* s, QObject* src, int x, int y) { CDragDrop(s, src, x, y); };
    }
}

PieceShape* TForm1::piece(char letter) const {
    return qobject_cast<PieceShape*>(FindComponent(QString(QChar(letter))));
}

char TForm1::letterOf(QObject* control) const {
    auto* p = qobject_cast<PieceShape*>(control);
    return p ? p->letter() : kNone;
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    game_.FormCreate();
    platform::Randomize(platform::MillisecondsSinceMidnightUtc());
    // When the program's folder cannot be known, the help file keeps its
    // bare name, which the help engine refuses to look for in the current
    // folder, and says why.
    if (auto* app = platform::Application::instance())
        if (const std::optional<QByteArray> folder = platform::ProgramFolder())
            app->setHelpFile(*folder + res::kHelpFileName);
}

void TForm1::FormCloseQuery(QObject* /*Sender*/, bool& CanClose) {
    CanClose = platform::MessageDlg(QString::fromUtf8(kCloseQuestion), platform::mtConfirmation,
                                    platform::mbYesNo) == platform::mrYes;
}

void TForm1::FormClose(QObject* /*Sender*/, platform::CloseAction& /*Action*/) {
    if (auto* app = platform::Application::instance()) app->HelpCommand(platform::HELP_QUIT, 0);
}

void TForm1::BDemarrerClick(QObject* /*Sender*/) {
    game_.BDemarrerClick();
}
void TForm1::BAbandonClick(QObject* /*Sender*/) {
    keyboardMoves_->putBack(false);
    game_.BAbandonClick();
}
void TForm1::SpinEdit1Change(QObject* /*Sender*/) {
    valueChanged(SpinEdit1);
    game_.SpinEdit1Change();
}

void TForm1::CDragOver(QObject* Sender, QObject* Source, int X, int Y, platform::DragState State,
                       bool& Accept) {
    static constexpr DragState kStates[] = {DragState::Enter, DragState::Leave, DragState::Move};
    game_.CDragOver(letterOf(Sender), letterOf(Source), X, Y, kStates[static_cast<int>(State)],
                    Accept);
}

void TForm1::CDragDrop(QObject* Sender, QObject* Source, int X, int Y) {
    const char target = letterOf(Sender);
    const char disk = letterOf(Source);
    // Said before the drop: a move that ends the game opens its dialog inside
    // the drop, and the dialog speaks for itself.
    const Board& board = game_.board();
    const Piece* onto = board.find(target);
    const char base = onto && onto->isBase() ? target : baseOf(board, target);
    if (onto && board.find(disk))
        announcer_->announce(speech::moved(disk, target, base, game_.Nb_Essais() + 1));
    game_.CDragDrop(target, disk, X, Y);
}

void TForm1::Timer1Timer(QObject* /*Sender*/) {
    const std::int32_t W = Image1->Width();
    const std::int32_t H = Image1->Height();
    const std::int32_t frames = (W / Largeur_Vignette) * (H / Hauteur_Vignette);
    if (Image_Courante >= frames) Image_Courante = 0;
    // The row length is the sheet's width minus one: the sheet has a spare
    // column, so frames 6 to 11 come from the second row.
    const std::int32_t p = Image_Courante * Largeur_Vignette;
    const std::int32_t x = W > 1 ? p % (W - 1) : 0;
    const std::int32_t y = W > 1 ? (p / (W - 1)) * Hauteur_Vignette : 0;
    CanvasCopyRect(QRect(Image2->Left(), Image2->Top(), Largeur_Vignette, Hauteur_Vignette),
                   Image1->Picture(), QRect(x, y, Largeur_Vignette, Hauteur_Vignette));
    ++Image_Courante;
}

void TForm1::BBAideClick(QObject* /*Sender*/) {
    if (auto* app = platform::Application::instance()) app->HelpCommand(platform::HELP_CONTENTS, 0);
}

void TForm1::BSolutionClick(QObject* /*Sender*/) {
    // Started from an argument list, never through a shell: the folder may
    // hold blanks or shell characters. Only ever from the program's own
    // folder: when that is unknown, nothing is started.
    if (const std::optional<QByteArray> folder = platform::ProgramFolder())
        platform::StartProgram(*folder + res::kCompanionFileName,
                               {QByteArray::number(game_.Niveau())});
}

}  // namespace kavro
