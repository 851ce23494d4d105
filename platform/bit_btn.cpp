#include "platform/bit_btn.h"

#include <QFontMetrics>
#include <QImage>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "resources/pictures.h"

namespace platform {

namespace {

// The picture with every pixel of its lower-left pixel's colour made clear.
QImage withTransparentKey(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

}  // namespace

BitBtn::BitBtn(QWidget* parent, const QString& name) : Button(parent, name) {}

BitBtn::~BitBtn() = default;

void BitBtn::setKind(BitBtnKind kind) {
    kind_ = kind;
    switch (kind) {
        case BitBtnKind::bkClose:
            setCaption(QStringLiteral("&Fermer"));
            setGlyph(QPixmap::fromImage(
                kavro::res::readPicture(QString::fromLatin1(kavro::res::kCloseGlyph))));
            break;
        case BitBtnKind::bkHelp:
            setCaption(QStringLiteral("&Aide"));
            setGlyph(QPixmap::fromImage(
                kavro::res::readPicture(QString::fromLatin1(kavro::res::kHelpGlyph))));
            break;
    }
}

void BitBtn::setGlyph(const QPixmap& picture) {
    enabledGlyph_ = QPixmap();
    disabledGlyph_ = QPixmap();
    if (!picture.isNull()) {
        const QImage image = withTransparentKey(picture);
        const int w = image.width() / 2;
        enabledGlyph_ = QPixmap::fromImage(image.copy(0, 0, w, image.height()));
        disabledGlyph_ = QPixmap::fromImage(image.copy(w, 0, w, image.height()));
    }
    updateGeometry();
    update();
}

int BitBtn::captionWidth() const {
    return fontMetrics().size(Qt::TextShowMnemonic, text()).width();
}

int BitBtn::contentLeft() const {
    int pair = captionWidth();
    if (hasGlyph()) pair += enabledGlyph_.width() + kGlyphSpacing;
    return (width() - pair) / 2;
}

QRect BitBtn::glyphRect() const {
    if (!hasGlyph()) return {};
    const QSize size = enabledGlyph_.size();
    return QRect(QPoint(contentLeft(), (height() - size.height()) / 2), size);
}

void BitBtn::Click() {
    switch (kind_) {
        case BitBtnKind::bkClose:
            // The close box's road: the form's close query decides.
            if (QWidget* w = window()) w->close();
            break;
        case BitBtnKind::bkHelp:
            Button::Click();
            break;
    }
}

QSize BitBtn::sizeHint() const {
    QSize hint = Button::sizeHint();
    if (hasGlyph()) hint.rwidth() += enabledGlyph_.width() + kGlyphSpacing;
    return hint;
}

void BitBtn::paintEvent(QPaintEvent* /*e*/) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws the frame, the face and the focus mark; glyph and
    // caption are placed here, since the style would centre them otherwise.
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opt);

    QPoint shift;
    if (isDown())
        shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    int x = contentLeft() + shift.x();
    if (hasGlyph()) {
        const QRect g = glyphRect().translated(shift);
        // The style's painter smooths scaled pictures; on a desktop that
        // scales by 2 the pixel-drawn glyph stays sharp only when each pixel
        // becomes a block.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawPixmap(g.topLeft(), isEnabled() ? enabledGlyph_ : disabledGlyph_);
        x = g.right() + 1 + kGlyphSpacing;
    }
    const QRect captionRect(x, shift.y(), captionWidth(), height());
    style()->drawItemText(&p, captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace platform
