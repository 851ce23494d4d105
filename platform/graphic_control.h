#pragma once
// A control without a window of its own: the form paints it on its own
// surface, in creation order, and routes the mouse to it. Shapes, bevels,
// labels and images derive from it.

#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;

namespace platform {

class Form;

enum class DragMode { dmManual, dmAutomatic };
enum class DragState { dsDragEnter, dsDragLeave, dsDragMove };

// Drag handlers. Sender is the graphic control asked; Source is the dragged
// control; X, Y are in Sender's own coordinates. Accept is true on entry and holds the answer.
using DragOverEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y,
                                         DragState State, bool& Accept)>;
using DragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;

class GraphicControl : public QObject {
    Q_OBJECT
public:
    // Registers the control with the form, on top of every control made before it.
    GraphicControl(Form* owner, const QString& name, const QRect& bounds);
    ~GraphicControl() override;

    Form* form() const { return form_; }
    QString name() const { return objectName(); }

    // Place and size in the form's client coordinates. Virtual so that a
    // control can take them from elsewhere (the board, for the pieces).
    virtual QRect boundsRect() const { return bounds_; }
    virtual void setBoundsRect(const QRect& r);
    int Left() const { return boundsRect().left(); }
    int Top() const { return boundsRect().top(); }
    int Width() const { return boundsRect().width(); }
    int Height() const { return boundsRect().height(); }

    virtual bool Visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e);

    int Tag = 0;
    // Never shown as a hint: only windowed controls show theirs.
    QString Hint;

    virtual DragMode dragMode() const { return dragMode_; }
    void setDragMode(DragMode m) { dragMode_ = m; }
    DragOverEvent OnDragOver;
    DragDropEvent OnDragDrop;

    // Paints the control; the painter is in form coordinates and clipped to
    // boundsRect(). Antialiasing is off: drawing is pixel-exact.
    virtual void paint(QPainter& painter) const = 0;

    // Asks the form to repaint this control's rectangle (queued).
    void invalidate();

    // The form's font has changed; controls that follow it measure again.
    virtual void formFontChanged() {}

private:
    Form* form_;
    QRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    DragMode dragMode_ = DragMode::dmManual;
};

}  // namespace platform
