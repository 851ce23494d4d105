#pragma once
// A one-line field showing a number, with up and down arrow buttons inside
// its border at its right end. The window uses it as the level selector and
// relies on:
// - Value: the shown text read as a whole decimal number; a text that is no
//   whole number reads as MinValue;
// - the up arrow and the Up key write Value + 1, the down arrow and the
//   Down key Value - 1, first clamped to MinValue..MaxValue (no clamping
//   while the two are equal);
// - writing the text the field already shows changes nothing and runs nothing;
// - every change of the shown text, by the player or by setText(), runs
//   OnChange at once, inside the operation that changed it; an error that
//   OnChange throws in setText() leaves setText() to its caller, while in a
//   change by the player it is shown by the standard error report and ends
//   that event (guarded.h);
// - an arrow steps once when the left button is released over it; held
//   down, it steps after kRepeatDelay and then every kRepeatInterval
//   milliseconds while the pointer stays on it; pressing it gives the field
//   the focus;
// - the editor is refused: typed printable characters, Backspace and Enter
//   are refused with a beep; cutting, pasting and dropping are refused; the
//   Delete key and the field's own context menu can still clear the text;
// - the focus coming from elsewhere selects the text;
// - disabled: greyed digit and arrows, no input at all.

#include <QBasicTimer>
#include <QLineEdit>
#include <functional>

#include "platform/windowed_control.h"

namespace platform {

class SpinEdit : public QLineEdit, public WindowedControl {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 15;
    static constexpr int kRepeatDelay = 400;
    static constexpr int kRepeatInterval = 100;

    explicit SpinEdit(QWidget* parent, const QString& name = QString());
    ~SpinEdit() override;

    int MinValue = 0;
    int MaxValue = 0;

    QString Text() const { return text(); }
    // Shows `text`; when it differs from the shown text, runs OnChange before
    // returning. Hides QLineEdit::setText: change the text through this one.
    void setText(const QString& text);
    int Value() const;
    // Writes `value`, clamped, as decimal text (see setText).
    void setValue(int value);

    std::function<void(QObject* Sender)> OnChange;

    // The arrow buttons, in the field's coordinates.
    QRect upButtonRect() const;
    QRect downButtonRect() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    enum class Arrow { None, Up, Down };

    Arrow arrowAt(const QPoint& pos) const;
    QRect arrowRect(Arrow a) const;
    int clamp(int value) const;
    // Runs OnChange when the shown text differs from the one last reported.
    void reportChange();
    void pressArrow(Arrow a);
    void stopRepeat();
    void repeatTick();
    void drawArrowButton(QPainter& p, Arrow a) const;

    // Counts the levels of Qt's own code running for this field.
    struct InsideQt {
        explicit InsideQt(int& depth) : depth_(depth) { ++depth_; }
        ~InsideQt() { --depth_; }
        InsideQt(const InsideQt&) = delete;
        InsideQt& operator=(const InsideQt&) = delete;
        int& depth_;
    };

    // The text OnChange last saw (or the field started with).
    QString reported_;
    // A step asked for by a key or an arrow's release, made by event() once
    // Qt's handling of that event is over: +1, -1 or 0.
    int pendingStep_ = 0;
    Arrow pressed_ = Arrow::None;
    bool pointerOnPressed_ = false;
    QBasicTimer repeat_;
    int insideQt_ = 0;
};

}  // namespace platform
