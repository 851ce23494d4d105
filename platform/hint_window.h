#pragma once
// The small window that shows a hint: its text on the system's hint
// background (clInfoBk) in a thin dark frame. It never takes the focus or
// the mouse. The hint manager places and times it.

#include <QString>
#include <QWidget>

namespace platform {

class HintWindow : public QWidget {
    Q_OBJECT
public:
    HintWindow();
    ~HintWindow() override;

    // Shows `text` with its top left at `globalPos` (moved to stay on the
    // screen), in `font`.
    void showHint(const QString& text, const QPoint& globalPos, const QFont& font);
    QString text() const { return text_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
};

}  // namespace platform
