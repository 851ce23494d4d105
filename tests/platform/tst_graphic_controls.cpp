// Pixel tests of the graphic controls drawn on a form, their stacking, the
// colour rule and the search of the control under a point.

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QtTest>

#include "platform/bevel.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "tests/support/pixels.h"

using namespace platform;
using kavro::test::at;

namespace {

// Installed as the application's Dark, Light and WindowText roles by fillPalette, so the bevel and
// label checks can expect these exact values: the lowered or raised edges come out in kShadow and
// kHighlight, and the caption in kText.
const QColor kShadow(10, 20, 30);
const QColor kHighlight(200, 210, 220);
const QColor kText(0, 0, 0);
// The low byte of a TColor is red, the next green and the third blue, so 0xFFDFDF shows as red
// 0xDF = 223, green 0xDF = 223 and blue 0xFF = 255, which is kLavenderRgb.
constexpr TColor kLavender = 0xFFDFDF;
const QColor kLavenderRgb(223, 223, 255);

// True when every pixel of r equals both its mirror across r's vertical centre line and its mirror
// across its horizontal centre line. The mirror column is left + right - x: for r from x = 64 to x
// = 96, column 65 is compared with column 95. Each pair is visited from both sides, which costs
// time but changes no result; r must lie inside img.
bool mirroredAlike(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (p != img.pixel(r.left() + r.right() - x, y)) return false;
            if (p != img.pixel(x, r.top() + r.bottom() - y)) return false;
        }
    return true;
}

}  // namespace

// Each test builds its own Form, mostly on the stack, and reads pixels from renderForm or from the
// screen. The palette is set once for the whole run in initTestCase.
class TestGraphicControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void colourValuesShowTheirLowThreeBytes_data();
    void colourValuesShowTheirLowThreeBytes();

    void roundRectCornerInsets();
    void roundRectPiece_data();
    void roundRectPiece();
    void rectangleShape();
    void brushChangeRepaintsTheShape();

    void bevel_data();
    void bevel();
    void paintingOnAnyPainterMatchesTheControls_data();
    void paintingOnAnyPainterMatchesTheControls();

    void labelMeasure_data();
    void labelMeasure();
    void labelAutoSizeFollowsCaption();
    void labelFollowsFormFont();
    void labelTakesFormColour();
    void labelDrawsItsCaptionAsPlainText_data();
    void labelDrawsItsCaptionAsPlainText();

    void imagePaintsItsPictureOrNothing();

    void laterControlLiesOver();
    void windowedControlLiesAboveAll();
    void hiddenControlIsNotPainted();

    void controlAtSearch();
    void findComponent();

private:
    // Only changes the roles named below and keeps the rest of the application palette as it is.
    static void fillPalette();
};

void TestGraphicControls::fillPalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Dark, kShadow);
    palette.setColor(QPalette::Light, kHighlight);
    palette.setColor(QPalette::WindowText, kText);
    QApplication::setPalette(palette);
}

// Runs before any form exists, so every form and control made by the tests picks up the changed
// palette.
void TestGraphicControls::initTestCase() {
    fillPalette();
}

// Only the low three bytes count. 0x12FFDFDF drops its 0x12 and shows as lavender. A value with
// the sign bit set, 0x800000FF, keeps 0xFF in its red byte and shows red. TColor(-1) has all three
// bytes at 0xFF and shows white.
void TestGraphicControls::colourValuesShowTheirLowThreeBytes_data() {
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("window colour") << kLavender << kLavenderRgb;
    QTest::newRow("red is the low byte") << clRed << QColor(255, 0, 0);
    QTest::newRow("blue is the third byte") << clBlue << QColor(0, 0, 255);
    QTest::newRow("olive") << clOlive << QColor(128, 128, 0);
    QTest::newRow("high byte ignored") << TColor(0x12FFDFDF) << kLavenderRgb;
    QTest::newRow("negative value") << TColor(0x80000000u | 0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("all bits") << TColor(-1) << QColor(255, 255, 255);
}

// The form hands back the value exactly as it was given, high byte included, while the painted
// pixel at the centre of the 20 x 20 form shows only the low three bytes.
void TestGraphicControls::colourValuesShowTheirLowThreeBytes() {
    QFETCH(TColor, value);
    QFETCH(QColor, shown);
    QCOMPARE(toQColor(value), shown);
    Form form;
    form.resize(20, 20);
    form.setColor(value);
    QCOMPARE(form.Color(), value);
    QCOMPARE(at(kavro::test::renderForm(form), 10, 10), shown);
}

// These are the expected corner sizes for the piece sizes used below. cornerInsets(6, 6) gives,
// row by row from the curve's top, how many pixels are left out: 2, then 1, then 0, the pattern
// that roundRectPiece checks.
void TestGraphicControls::roundRectCornerInsets() {
    QCOMPARE(Shape::cornerSize(33, 25), 6);
    QCOMPARE(Shape::cornerSize(129, 25), 6);
    QCOMPARE(Shape::cornerSize(17, 153), 4);
    QCOMPARE(Shape::cornerInsets(6, 6), (std::vector<int>{2, 1, 0}));
    QVERIFY(Shape::cornerInsets(1, 1).empty());
    // Every inset stays within its half of the corner and never grows row by row.
    for (int e = 2; e <= 40; ++e) {
        // A corner of e rows has (e + 1) / 2 entries, so e = 7 gives 4. Its last entry is 0, where
        // the curve meets the straight edge.
        const std::vector<int> insets = Shape::cornerInsets(e, e);
        QCOMPARE(int(insets.size()), (e + 1) / 2);
        for (size_t i = 0; i < insets.size(); ++i) {
            QVERIFY(insets[i] <= (e + 1) / 2);
            if (i > 0) QVERIFY(insets[i] <= insets[i - 1]);
        }
        QCOMPARE(insets.back(), 0);
    }
}

// Every row is 25 high, so each piece gets the 6 x 6 corners that the checks below assume.
void TestGraphicControls::roundRectPiece_data() {
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("smallest disk") << QRect(64, 83, 33, 25);
    QTest::newRow("largest disk") << QRect(24, 100, 113, 25);
    QTest::newRow("base") << QRect(16, 140, 129, 25);
    QTest::newRow("odd width") << QRect(10, 10, 34, 25);
}

// A piece over a pole: the corners must show the pole, not the form.
void TestGraphicControls::roundRectPiece() {
    // The lime shape is 2 pixels larger on every side and made first, so every pixel the piece
    // leaves out, and the pixels just beside it, show lime rather than the form's colour.
    QFETCH(QRect, bounds);
    Form form;
    form.resize(200, 200);
    form.setColor(kLavender);
    Shape below(&form, "below", bounds.adjusted(-2, -2, 2, 2));
    below.setBrushColor(clLime);
    below.setPenColor(clLime);
    Shape piece(&form, "piece", bounds);
    piece.setShapeType(TShapeType::stRoundRect);
    piece.setBrushColor(clSilver);
    piece.setPenColor(clOlive);

    const QImage img = kavro::test::renderForm(form);
    // clLime, clOlive and clSilver as RGB, from the colour rule tested above.
    const QColor beneath(0, 255, 0), pen(128, 128, 0), brush(192, 192, 192);
    // Inclusive edges: QRect::right() is left + width - 1, so the smallest disk runs from x = 64
    // to x = 96.
    const int l = bounds.left(), t = bounds.top(), r = bounds.right(), b = bounds.bottom();
    auto px = [&](int x, int y) { return at(img, x, y); };

    // 6 x 6 corners: two, one and no pixel left out of the first three rows.
    for (QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)}) {
        QCOMPARE(px(l + corner.x(), t + corner.y()), beneath);
        QCOMPARE(px(r - corner.x(), t + corner.y()), beneath);
        QCOMPARE(px(l + corner.x(), b - corner.y()), beneath);
        QCOMPARE(px(r - corner.x(), b - corner.y()), beneath);
    }
    // The first drawn pixel of each of the first three rows is the pen's. Together they form the
    // curve's diagonal, and the next pixel in from each is already the brush's.
    QCOMPARE(px(l + 2, t), pen);
    QCOMPARE(px(l + 1, t + 1), pen);
    QCOMPARE(px(l, t + 2), pen);
    QCOMPARE(px(l + 2, t + 1), brush);
    QCOMPARE(px(l + 1, t + 2), brush);
    // Straight edges in the pen colour, the inside in the brush colour.
    for (int x = l + 3; x <= r - 3; ++x) {
        QCOMPARE(px(x, t), pen);
        QCOMPARE(px(x, b), pen);
        QCOMPARE(px(x, t + 1), brush);
    }
    for (int y = t + 3; y <= b - 3; ++y) {
        QCOMPARE(px(l, y), pen);
        QCOMPARE(px(r, y), pen);
        QCOMPARE(px(l + 1, y), brush);
        QCOMPARE(px(r - 1, y), brush);
    }
    QCOMPARE(px((l + r) / 2, (t + b) / 2), brush);
    // Checking the symmetry both ways also covers the corners not sampled above.
    QVERIFY(mirroredAlike(img, bounds));
    // Nothing outside the rectangle.
    QCOMPARE(px(l - 1, t + 10), beneath);
    QCOMPARE(px(r + 1, t + 10), beneath);
}

// Without setShapeType a shape is a rectangle. Here it runs from x = 20 to 36 and y = 10 to 162,
// with a one-pixel pen border, the brush inside and lavender just outside.
void TestGraphicControls::rectangleShape() {
    Form form;
    form.resize(100, 200);
    form.setColor(kLavender);
    Shape pole(&form, "Shape1", QRect(20, 10, 17, 153));
    pole.setBrushColor(clSilver);
    pole.setPenColor(clOlive);
    QCOMPARE(pole.ShapeType(), TShapeType::stRectangle);

    const QImage img = kavro::test::renderForm(form);
    const QColor pen(128, 128, 0), brush(192, 192, 192);
    for (QPoint p : {QPoint(20, 10), QPoint(36, 10), QPoint(20, 162), QPoint(36, 162),
                     QPoint(28, 10), QPoint(20, 80), QPoint(36, 80), QPoint(28, 162)})
        QCOMPARE(at(img, p.x(), p.y()), pen);
    for (QPoint p : {QPoint(21, 11), QPoint(35, 161), QPoint(28, 80)})
        QCOMPARE(at(img, p.x(), p.y()), brush);
    for (QPoint p : {QPoint(19, 10), QPoint(37, 80), QPoint(28, 9), QPoint(28, 163)})
        QCOMPARE(at(img, p.x(), p.y()), kLavenderRgb);
}

// Here the shape is read from the screen, not rendered, so setBrushColor must make the form
// repaint by itself. QTRY_COMPARE runs events until the new colour shows. Row y = 10 is the
// shape's top edge, drawn in black because the pen colour was never set.
void TestGraphicControls::brushChangeRepaintsTheShape() {
    Form form;
    form.resize(100, 100);
    Shape shape(&form, "L", QRect(10, 10, 60, 25));
    shape.setShapeType(TShapeType::stRoundRect);
    shape.setBrushColor(clSilver);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(at(kavro::test::screenOf(form), 40, 20), QColor(192, 192, 192));
    shape.setBrushColor(clWhite);
    QCOMPARE(shape.BrushColor(), clWhite);
    QTRY_COMPARE(at(kavro::test::screenOf(form), 40, 20), QColor(255, 255, 255));
    // The outline keeps its colour.
    QCOMPARE(at(kavro::test::screenOf(form), 40, 10), QColor(0, 0, 0));
}

void TestGraphicControls::bevel_data() {
    QTest::addColumn<TBevelShape>("shape");
    QTest::addColumn<TBevelStyle>("style");
    QTest::newRow("lowered box") << TBevelShape::bsBox << TBevelStyle::bsLowered;
    QTest::newRow("raised box") << TBevelShape::bsBox << TBevelStyle::bsRaised;
    QTest::newRow("lowered frame") << TBevelShape::bsFrame << TBevelStyle::bsLowered;
    QTest::newRow("raised frame") << TBevelShape::bsFrame << TBevelStyle::bsRaised;
}

// Each bevel lies over a lime shape, which must show inside and around it.
void TestGraphicControls::bevel() {
    QFETCH(TBevelShape, shape);
    QFETCH(TBevelStyle, style);
    Form form;
    form.resize(100, 100);
    form.setColor(kLavender);
    Shape under(&form, "under", QRect(0, 0, 100, 100));
    under.setBrushColor(clLime);
    under.setPenColor(clLime);
    const QRect r(10, 20, 48, 46);
    Bevel bevel(&form, "Bevel", r);
    bevel.setShape(shape);
    bevel.setStyle(style);

    const QImage img = kavro::test::renderForm(form);
    const QColor beneath(0, 255, 0);
    // a is the colour of the top and left lines and b of the bottom and right lines. Lowered puts
    // the shadow at the top-left, raised the highlight.
    const QColor a = style == TBevelStyle::bsLowered ? kShadow : kHighlight;
    const QColor b = style == TBevelStyle::bsLowered ? kHighlight : kShadow;
    const int l = r.left(), t = r.top(), rt = r.right(), bt = r.bottom();
    auto px = [&](int x, int y) { return at(img, x, y); };

    // The top and left lines stop one pixel short (x < rt, y < bt). The bottom and right lines run
    // the full length, so they own the corners (rt, t) and (l, bt).
    if (shape == TBevelShape::bsBox) {
        for (int x = l; x < rt; ++x) QCOMPARE(px(x, t), a);
        for (int y = t; y < bt; ++y) QCOMPARE(px(l, y), a);
        for (int x = l; x <= rt; ++x) QCOMPARE(px(x, bt), b);
        for (int y = t; y <= bt; ++y) QCOMPARE(px(rt, y), b);
        QCOMPARE(px(l + 1, t + 1), beneath);
        QCOMPARE(px(rt - 1, bt - 1), beneath);
    } else {
        // Outer rectangle (l, t)-(rt - 1, bt - 1), then the inner one over it.
        // Where the inner rectangle crosses the outer one, the inner lies over it.
        for (int x = l; x <= rt - 1; ++x) {
            QCOMPARE(px(x, t), a);
            // At x = l + 1, the outer bottom line is crossed by the inner left line, which shows
            // b.
            QCOMPARE(px(x, bt - 1), x == l + 1 ? b : a);
        }
        for (int y = t; y <= bt - 1; ++y) {
            QCOMPARE(px(l, y), a);
            QCOMPARE(px(rt - 1, y), y == t + 1 ? b : a);
        }
        for (int x = l + 1; x <= rt; ++x) {
            QCOMPARE(px(x, t + 1), b);
            QCOMPARE(px(x, bt), b);
        }
        for (int y = t + 1; y <= bt; ++y) {
            QCOMPARE(px(l + 1, y), b);
            QCOMPARE(px(rt, y), b);
        }
        // The corners that neither rectangle reaches stay lime, as does the pixel just inside the
        // inner rectangle.
        QCOMPARE(px(rt, t), beneath);
        QCOMPARE(px(l, bt), beneath);
        QCOMPARE(px(l + 2, t + 2), beneath);
        QCOMPARE(px(rt - 2, bt - 2), beneath);
    }
    QCOMPARE(px((l + rt) / 2, (t + bt) / 2), beneath);
    QCOMPARE(px(l - 1, t), beneath);
    QCOMPARE(px(rt + 1, bt), beneath);
}

// kind holds a TShapeType or a TBevelShape as an int, and style is used only for bevels. The
// lambdas keep each row on one line. The frame 161 wide at x = 0 has its right edge at x = 160,
// one pixel beyond the 160-wide form, so its inner right line is clipped away on both sides of the
// comparison.
void TestGraphicControls::paintingOnAnyPainterMatchesTheControls_data() {
    QTest::addColumn<bool>("isShape");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<QRect>("bounds");
    const auto shape = [](const char* name, TShapeType type, QRect r) {
        QTest::newRow(name) << true << int(type) << 0 << r;
    };
    const auto bevel = [](const char* name, TBevelShape kind, TBevelStyle style, QRect r) {
        QTest::newRow(name) << false << int(kind) << int(style) << r;
    };
    shape("pole", TShapeType::stRectangle, QRect(72, 4, 17, 153));
    shape("base", TShapeType::stRoundRect, QRect(16, 120, 129, 25));
    shape("smallest disk", TShapeType::stRoundRect, QRect(64, 83, 33, 25));
    shape("odd sizes", TShapeType::stRoundRect, QRect(3, 7, 40, 61));
    bevel("raised box", TBevelShape::bsBox, TBevelStyle::bsRaised, QRect(1, 2, 150, 55));
    bevel("lowered box", TBevelShape::bsBox, TBevelStyle::bsLowered, QRect(20, 16, 45, 25));
    bevel("frame, its right line outside", TBevelShape::bsFrame, TBevelStyle::bsLowered,
          QRect(0, 60, 161, 100));
    bevel("raised frame", TBevelShape::bsFrame, TBevelStyle::bsRaised, QRect(5, 5, 30, 20));
}

// The painting functions draw, on any painter, even one that antialiases,
// exactly the pixels that the controls draw on a form: what another window
// draws with them looks as the form does.
void TestGraphicControls::paintingOnAnyPainterMatchesTheControls() {
    QFETCH(bool, isShape);
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QRect, bounds);
    // Every bounds rectangle in the data fits this size, apart from the frame's deliberate right
    // edge.
    const QSize size(160, 170);
    Form form;
    form.resize(size);
    form.setColor(kLavender);
    // The form owns its controls.
    if (isShape) {
        auto* shape = new Shape(&form, "shape", bounds);
        shape->setShapeType(TShapeType(kind));
        shape->setBrushColor(clFuchsia);
        shape->setPenColor(clOlive);
    } else {
        auto* bevel = new Bevel(&form, "bevel", bounds);
        bevel->setShape(TBevelShape(kind));
        bevel->setStyle(TBevelStyle(style));
    }
    // The reference: the same control drawn by the form over its lavender ground.
    const QImage onForm = kavro::test::renderForm(form);

    // A second ground of the same size and colour, so the two pictures differ only where the
    // painting functions draw.
    QImage ground(size, QImage::Format_RGB32);
    ground.fill(kLavenderRgb);
    QImage drawn = ground;
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (isShape)
            paintShape(painter, bounds, TShapeType(kind), clFuchsia, clOlive);
        else
            paintBevel(painter, bounds, TBevelShape(kind), TBevelStyle(style));
    }
    // Makes sure something was drawn, so that the equality check below cannot pass on two plain
    // grounds.
    QVERIFY(drawn != ground);
    QCOMPARE(drawn, onForm);
}

// An empty caption and a blank one both measure the smallest size, 4 x 16 at 13 pixels. The other
// sizes are exact widths and heights for the font resolved below.
void TestGraphicControls::labelMeasure_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("size");
    QTest::newRow("empty") << QString() << 13 << false << QSize(4, 16);
    QTest::newRow("blank") << QStringLiteral(" ") << 13 << false << QSize(4, 16);
    QTest::newRow("moves") << QStringLiteral("Nombre d'essais : ") << 16 << true << QSize(142, 19);
    QTest::newRow("disks") << QStringLiteral("Nombre de disques :") << 16 << true << QSize(159, 19);
}

void TestGraphicControls::labelMeasure() {
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QSize, size);
    // The windows' one font, Arial, measures as Liberation Sans.
    const QFont font = platform::windowFont(pixelSize, bold);
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    // QFontInfo reports the family actually matched. The exact sizes depend on it, so a different
    // match fails here first.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(Label::measure(caption, font), size);
}

// AutoSize is on from the start, so the 50 x 50 given to the constructor is replaced at once by
// the size of the empty caption. Later caption changes keep the top-left corner and change only
// the size.
void TestGraphicControls::labelAutoSizeFollowsCaption() {
    Form form;
    form.setFont(platform::windowFont());
    Label label(&form, "Label_Essais", QRect(176, 20, 50, 50));
    QVERIFY(label.AutoSize());
    QCOMPARE(label.boundsRect(), QRect(176, 20, 4, 16));
    label.setCaption("12");
    QCOMPARE(label.boundsRect().topLeft(), QPoint(176, 20));
    QCOMPARE(label.boundsRect().size(), Label::measure("12", platform::windowFont()));
    QVERIFY(label.Width() > 4);
    label.setCaption(QString());
    QCOMPARE(label.boundsRect(), QRect(176, 20, 4, 16));

    QFont big = platform::windowFont();
    big.setPixelSize(16);
    big.setBold(true);
    label.setFont(big);
    // Giving the label its own font drops ParentFont, so it measures with the bold 16-pixel font
    // from then on.
    QVERIFY(!label.ParentFont());
    label.setCaption("Nombre d'essais : ");
    QCOMPARE(label.boundsRect(), QRect(176, 20, 142, 19));

    // With AutoSize off, the rectangle set by hand stays whatever the caption.
    label.setAutoSize(false);
    label.setBoundsRect(QRect(176, 20, 30, 30));
    label.setCaption("Nombre de disques :");
    QCOMPARE(label.boundsRect(), QRect(176, 20, 30, 30));
}

// The label has no font of its own, so a font set on the form later resizes it, here from the
// narrow width to the measure in the 20-pixel font.
void TestGraphicControls::labelFollowsFormFont() {
    Form form;
    form.setFont(platform::windowFont());
    Label label(&form, "Label", QRect(0, 0, 1, 1));
    label.setCaption("Nombre de disques :");
    const int narrow = label.Width();
    QFont bigger = platform::windowFont();
    bigger.setPixelSize(20);
    form.setFont(bigger);
    QVERIFY(label.Width() > narrow);
    QCOMPARE(label.boundsRect().size(), Label::measure("Nombre de disques :", bigger));
}

// The label fills its rectangle with the form's colour, over what lies
// beneath, and draws its caption in the window text colour.
void TestGraphicControls::labelTakesFormColour() {
    Form form;
    form.resize(200, 60);
    form.setFont(platform::windowFont());
    form.setColor(kLavender);
    Shape under(&form, "under", QRect(0, 0, 200, 60));
    under.setBrushColor(clLime);
    under.setPenColor(clLime);
    Label label(&form, "Label", QRect(10, 10, 1, 1));
    label.setCaption("8888");
    // Read after the caption is set, so r is the auto-sized rectangle.
    const QRect r = label.boundsRect();

    for (TColor colour : {kLavender, clRed, TColor(0x00123456)}) {
        form.setColor(colour);
        const QImage img = kavro::test::renderForm(form);
        // The label fills its whole rectangle with the form's colour over the lime shape, and lime
        // shows again one pixel to its right.
        QCOMPARE(at(img, r.right(), r.bottom()), toQColor(colour));
        QCOMPARE(at(img, r.right() + 1, r.bottom()), QColor(0, 255, 0));
        // Glyph edges may be smoothed: count the pixels that are mostly text.
        const QColor ground = toQColor(colour);
        int text = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = at(img, x, y);
                // A channel counts as text when its distance from the text value is under a
                // quarter of the ground-to-text distance plus 4. On a red ground of 255 over black
                // text, red must be 64 or less. Where ground and text share a channel value of 0,
                // only 0 passes.
                auto near = [](int value, int text, int ground) {
                    return std::abs(value - text) * 4 < std::abs(ground - text) + 4;
                };
                if (near(c.red(), kText.red(), ground.red()) &&
                    near(c.green(), kText.green(), ground.green()) &&
                    near(c.blue(), kText.blue(), ground.blue()))
                    ++text;
            }
        // The caption "8888" gives far more than 10 such pixels, so this bound only rules out a
        // caption that was not drawn at all.
        QVERIFY2(text > 10, qPrintable(QString("%1 text pixels").arg(text)));
    }
}

// The ampersand and line-break rows check that the caption is not read as a mnemonic and stays on
// one line: Qt::TextSingleLine in the expected drawing turns the line break into a space.
void TestGraphicControls::labelDrawsItsCaptionAsPlainText_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("moves") << QStringLiteral("Nombre d'essais : ") << 16 << true;
    QTest::newRow("disks") << QStringLiteral("Nombre de disques :") << 16 << true;
    QTest::newRow("count") << QStringLiteral("63") << 13 << false;
    QTest::newRow("accents") << QStringLiteral("Réessayez à côté") << 13 << false;
    QTest::newRow("ampersand") << QStringLiteral("A&B") << 13 << false;
    QTest::newRow("line break") << QStringLiteral("un\ndeux") << 13 << false;
}

// The caption, drawn once and kept laid out, looks as a single line of text
// drawn by Qt from the label's top-left corner, also after a change of font
// or caption.
void TestGraphicControls::labelDrawsItsCaptionAsPlainText() {
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    Form form;
    form.resize(240, 40);
    form.setColor(kLavender);
    form.setFont(platform::windowFont());
    // The label is laid out once in the form's font with "8", and only then given a new font and
    // caption, so its kept layout must be rebuilt for both.
    Label label(&form, "Label", QRect(7, 5, 1, 1));
    label.setCaption(QStringLiteral("8"));
    kavro::test::renderForm(form);  // laid out once in the form's font
    QFont font = platform::windowFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label.setFont(font);
    label.setCaption(caption);

    // The second pass draws from the layout kept after the first and must give the same pixels.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage img = kavro::test::renderForm(form);
        // No shape lies beneath the label here, so its fill and the form's ground are the same
        // lavender, and the expected picture needs only the ground and the text.
        QImage expected(form.size(), QImage::Format_RGB32);
        expected.fill(toQColor(kLavender));
        {
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(clWindowText());
            p.drawText(label.boundsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       caption);
        }
        QCOMPARE(img, expected);
    }
}

// An Image with no picture draws nothing, not even a fill, so the form's colour shows through its
// rectangle.
void TestGraphicControls::imagePaintsItsPictureOrNothing() {
    Form form;
    form.resize(100, 100);
    form.setColor(kLavender);
    Image empty(&form, "Image2", QRect(10, 10, 40, 40));
    QVERIFY(empty.Picture().isNull());
    QCOMPARE(at(kavro::test::renderForm(form), 20, 20), kLavenderRgb);

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(1, 2, 3));
    // A single red marker at (0, 0) shows that the picture starts at the control's top-left corner
    // and is not scaled or shifted.
    picture.setPixel(0, 0, qRgb(250, 0, 0));
    Image image(&form, "Image1", QRect(50, 60, 5, 5));
    image.setAutoSize(true);
    image.setPicture(picture);
    // With AutoSize on, setPicture resizes the rectangle to the picture's 30 x 20 and keeps its
    // top-left corner.
    QCOMPARE(image.boundsRect(), QRect(50, 60, 30, 20));
    QCOMPARE(image.Picture().size(), QSize(30, 20));
    const QImage img = kavro::test::renderForm(form);
    QCOMPARE(at(img, 50, 60), QColor(250, 0, 0));
    QCOMPARE(at(img, 79, 79), QColor(1, 2, 3));
    QCOMPARE(at(img, 80, 79), kLavenderRgb);

    // Without AutoSize the rectangle stays and clips the picture.
    Image fixed(&form, "fixed", QRect(0, 80, 10, 10));
    fixed.setPicture(picture);
    QCOMPARE(fixed.boundsRect(), QRect(0, 80, 10, 10));
    // The 10 x 10 rectangle clips at x = 10: column 9 still shows the picture, column 10 the form.
    QCOMPARE(at(kavro::test::renderForm(form), 9, 89), QColor(1, 2, 3));
    QCOMPARE(at(kavro::test::renderForm(form), 10, 89), kLavenderRgb);
}

// Controls are painted in the order they were made, so second lies over first where they overlap,
// between x and y of 30 and 49.
void TestGraphicControls::laterControlLiesOver() {
    Form form;
    form.resize(100, 100);
    Shape first(&form, "first", QRect(10, 10, 40, 40));
    first.setBrushColor(clRed);
    Shape second(&form, "second", QRect(30, 30, 40, 40));
    second.setBrushColor(clBlue);
    const QImage img = kavro::test::renderForm(form);
    QCOMPARE(at(img, 40, 40), QColor(0, 0, 255));
    QCOMPARE(at(img, 20, 20), QColor(255, 0, 0));
    // The first control's outline row under the second is covered too.
    QCOMPARE(at(img, 40, 49), QColor(0, 0, 255));
}

// The shape is painted by the form itself, and Qt draws a child widget over its parent, so the
// child covers the shape whatever the order in which they were made.
void TestGraphicControls::windowedControlLiesAboveAll() {
    Form form;
    form.resize(100, 100);
    QWidget child(&form);
    child.setGeometry(20, 20, 30, 30);
    child.setAutoFillBackground(true);
    QPalette palette = child.palette();
    palette.setColor(QPalette::Window, QColor(9, 99, 199));
    child.setPalette(palette);
    // Made after the child widget, still beneath it.
    Shape shape(&form, "shape", QRect(0, 0, 100, 100));
    shape.setBrushColor(clRed);
    const QImage img = kavro::test::renderForm(form);
    QCOMPARE(at(img, 30, 30), QColor(9, 99, 199));
    QCOMPARE(at(img, 60, 60), QColor(255, 0, 0));
}

// Hiding a control takes it out of the painting, and showing it again brings it back.
void TestGraphicControls::hiddenControlIsNotPainted() {
    Form form;
    form.resize(60, 60);
    form.setColor(kLavender);
    Shape shape(&form, "shape", QRect(10, 10, 40, 40));
    shape.setBrushColor(clRed);
    shape.setVisible(false);
    QCOMPARE(at(kavro::test::renderForm(form), 30, 30), kLavenderRgb);
    shape.setVisible(true);
    QCOMPARE(at(kavro::test::renderForm(form), 30, 30), QColor(255, 0, 0));
}

// controlAt searches by bounding rectangle, not by the drawn outline, and among overlapping
// controls the one made later wins. E (32, 179, 97, 25) ends on row 203, F's top row: at x = 40
// both hold and E is found, while at x = 30 only F does. F ends on row 227 and base starts on 228.
// The frame is found anywhere inside its rectangle, though it draws only lines there.
void TestGraphicControls::controlAtSearch() {
    Form form;
    form.resize(300, 300);
    Bevel frame(&form, "Bevel3", QRect(0, 60, 300, 213));
    frame.setShape(TBevelShape::bsFrame);
    Shape pole(&form, "Shape1", QRect(72, 76, 17, 153));
    Shape base(&form, "L", QRect(16, 228, 129, 25));
    base.setShapeType(TShapeType::stRoundRect);
    Shape f(&form, "F", QRect(24, 203, 113, 25));
    f.setShapeType(TShapeType::stRoundRect);
    Shape e(&form, "E", QRect(32, 179, 97, 25));
    e.setShapeType(TShapeType::stRoundRect);
    Shape a(&form, "A", QRect(64, 155, 33, 25));
    a.setShapeType(TShapeType::stRoundRect);

    // Inside F's bounding rectangle even though the curve leaves this pixel out.
    QCOMPARE(form.controlAt(QPoint(24, 203)), &f);   // corner outside the curve
    QCOMPARE(form.controlAt(QPoint(136, 227)), &f);  // the opposite corner
    QCOMPARE(form.controlAt(QPoint(30, 203)), &f);   // F's top row, beside E
    QCOMPARE(form.controlAt(QPoint(40, 203)), &e);   // row shared by E and F: the later one
    QCOMPARE(form.controlAt(QPoint(80, 227)), &f);
    QCOMPARE(form.controlAt(QPoint(80, 228)), &base);
    QCOMPARE(form.controlAt(QPoint(80, 100)), &pole);  // above the stack
    QCOMPARE(form.controlAt(QPoint(200, 100)), &frame);
    // Above every control: no control is found.
    QCOMPARE(form.controlAt(QPoint(200, 10)), nullptr);

    a.setVisible(false);  // hidden: never found, what lies beneath is
    QCOMPARE(form.controlAt(QPoint(80, 165)), &pole);
    a.setVisible(true);
    QCOMPARE(form.controlAt(QPoint(80, 165)), &a);

    a.setEnabled(false);  // disabled: skipped
    QCOMPARE(form.controlAt(QPoint(80, 165)), &pole);
}

// FindComponent looks up by object name both graphic controls and child widgets such as the
// button, while graphicControls lists only the shape.
void TestGraphicControls::findComponent() {
    Form form;
    Shape shape(&form, "C", QRect(0, 0, 10, 10));
    QPushButton button(&form);
    button.setObjectName("BDemarrer");
    QCOMPARE(form.FindComponent("C"), &shape);
    QCOMPARE(form.FindComponent("BDemarrer"), &button);
    QCOMPARE(form.FindComponent("X"), nullptr);
    QCOMPARE(form.graphicControls().size(), size_t(1));
}

QTEST_MAIN(TestGraphicControls)
#include "tst_graphic_controls.moc"
