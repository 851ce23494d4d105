#pragma once
// Drag and drop between controls of a form. At most one drag runs at a time.

#include <QObject>
#include <QPoint>
#include <QPointer>

namespace platform {

class Form;
class GraphicControl;

class DragController : public QObject {
    Q_OBJECT
public:
    explicit DragController(Form* form);
    ~DragController() override;

    bool dragging() const { return source_ != nullptr; }
    GraphicControl* source() const { return source_; }

    // Starts a drag of `control` with the pointer at `pos` (form coordinates).
    void begin(GraphicControl* control, const QPoint& pos);
    // Ends a running drag without a drop.
    void cancel();

private:
    Form* form_;
    GraphicControl* source_ = nullptr;
};

// Ends any drag in progress without a drop (a message dialog opening does).
void CancelDrag();

}  // namespace platform
