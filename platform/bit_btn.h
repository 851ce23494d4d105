#pragma once
// A push button with a picture (glyph) left of its caption. The window relies on:
// - Kind bkClose: caption "&Fermer", the door picture; a press asks the
//   window that holds the button to close (QWidget::close(), the road of the
//   close box, through the form's close query) and runs no OnClick;
// - Kind bkHelp: caption "&Aide", the question-mark picture; a press runs OnClick;
// - the picture: 18 x 18 pixels, stored as two side by side (36 x 18), the
//   left one shown while enabled, the right one (greyed) while disabled; the
//   colour of the picture's lower-left pixel is transparent;
// - glyph and caption 4 pixels apart, the pair centred in the button;
// - neither kind is a default or cancel button.
// Everything else is Button's.

#include <QPixmap>

#include "platform/button.h"

namespace platform {

enum class BitBtnKind { bkClose, bkHelp };

class BitBtn : public Button {
    Q_OBJECT
public:
    static constexpr int kGlyphSize = 18;
    static constexpr int kGlyphSpacing = 4;

    explicit BitBtn(QWidget* parent, const QString& name = QString());
    ~BitBtn() override;

    BitBtnKind Kind() const { return kind_; }
    // Sets the kind's caption and picture (res::kCloseGlyph,
    // res::kHelpGlyph); a picture that cannot be loaded leaves the
    // button without a glyph.
    void setKind(BitBtnKind kind);

    // The picture as stored: two glyphs side by side, the enabled one on the
    // left. A null pixmap removes the glyph.
    void setGlyph(const QPixmap& picture);
    bool hasGlyph() const { return !enabledGlyph_.isNull(); }
    // The glyph in place, in the button's coordinates (empty without one).
    QRect glyphRect() const;

    void Click() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Left edge of the glyph-and-caption pair, in the button's coordinates.
    int contentLeft() const;
    int captionWidth() const;

    BitBtnKind kind_ = BitBtnKind::bkHelp;
    QPixmap enabledGlyph_;
    QPixmap disabledGlyph_;
};

}  // namespace platform
