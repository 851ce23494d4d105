// What the player sees of the main window, pixel by pixel: the pieces of
// levels 3 and 6 with their fills, outlines and corners, hidden disks, the
// poles and bases, the bevels' lines, the move counter growing from its left
// edge, the poles and bases white while a game runs, and text that reads on
// the lavender under any desktop theme.

#include <QTest>
#include <algorithm>
#include <memory>

#include "tests/support/application.h"
#include "tests/support/contrast.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "support_form1.h"
#include "window/form1_description.h"
#include "window/form1_view.h"
#include "window/piece_shape.h"

using kavro::test::at;
using kavro::test::renderForm;
using kavro::test::rgb;
using kavro::TForm1;

namespace {

const QColor kWindow = rgb(0xFFDFDF);
const QColor kSilver = rgb(platform::clSilver);
const QColor kWhite = rgb(platform::clWhite);
const QColor kOlive = rgb(platform::clOlive);
const QColor kBlack = rgb(platform::clBlack);

// A named point of the client area and the colour it must show.
struct Spot {
    const char* what;
    QPoint p;
    QColor colour;
};

void checkSpots(const QImage& image, const std::vector<Spot>& spots) {
    for (const Spot& s : spots) {
        const QColor seen = at(image, s.p);
        if (seen.rgb() != s.colour.rgb())
            QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3): %4, expected %5")
                                 .arg(QString::fromUtf8(s.what))
                                 .arg(s.p.x())
                                 .arg(s.p.y())
                                 .arg(seen.name(), s.colour.name())));
    }
}

}  // namespace

class TestForm1Pixels : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
        // The emblem paints itself into its box at each tick; keep it still.
        form->Timer1->stop();
    }
    void cleanup() { form.reset(); }

    void levelThreeAfterCreation() {
        const QImage image = renderForm(*form);
        QCOMPARE(image.size(), QSize(528, 314));
        checkSpots(image, {
                              // A at (64, 156): purple inside a black outline, 6 x 6 corners.
                              {"A inside", {80, 168}, rgb(platform::clPurple)},
                              {"A top edge", {80, 156}, kBlack},
                              {"A left edge", {64, 168}, kBlack},
                              {"A right edge", {96, 168}, kBlack},
                              {"A top-left corner shows the window", {64, 156}, kWindow},
                              {"A corner, second pixel of the top row", {65, 156}, kWindow},
                              {"A outline where the corner curve starts", {66, 156}, kBlack},
                              {"A corner, second row", {64, 157}, kWindow},
                              {"A outline, second row", {65, 157}, kBlack},
                              {"A top-right corner", {96, 156}, kWindow},
                              {"A top-right corner, second row", {96, 157}, kWindow},
                              {"A third row reaches the edge", {64, 158}, kBlack},
                              // B and C below it, each covering the row it shares with the next.
                              {"B inside", {70, 192}, rgb(platform::clFuchsia)},
                              {"B left edge", {56, 192}, kBlack},
                              {"B top row under A shows A's bottom edge", {80, 180}, kBlack},
                              {"B top-left corner shows the window", {56, 180}, kWindow},
                              {"C inside", {60, 216}, rgb(platform::clBlue)},
                              {"C right edge", {112, 216}, kBlack},
                              {"C bottom row covers the base's first row", {80, 228}, kBlack},
                              {"C bottom-left corner shows the base's outline", {49, 228}, kOlive},
                              // D, E and F are hidden: their places show what lies beneath.
                              {"where D would be: the base", {41, 240}, kSilver},
                              {"where D would be: its left edge", {40, 235}, kSilver},
                              {"where E would be: the window", {50, 260}, kWindow},
                              {"where F would be: the window", {100, 277}, kWindow},
                              // Poles: silver with olive outlines, behind the bases.
                              {"left pole inside", {80, 100}, kSilver},
                              {"left pole left edge", {72, 100}, kOlive},
                              {"left pole right edge", {88, 100}, kOlive},
                              {"left pole top", {80, 76}, kOlive},
                              {"middle pole inside", {264, 100}, kSilver},
                              {"middle pole last row but one", {264, 227}, kSilver},
                              {"middle pole's last row lies under the base", {264, 228}, kOlive},
                              {"right pole inside", {448, 150}, kSilver},
                              {"right pole left edge", {440, 150}, kOlive},
                              // Bases: silver with olive outlines and rounded corners.
                              {"left base inside", {30, 240}, kSilver},
                              {"left base left edge", {16, 240}, kOlive},
                              {"left base corner shows the window", {16, 228}, kWindow},
                              {"left base corner, second pixel", {17, 228}, kWindow},
                              {"left base top edge", {18, 228}, kOlive},
                              {"middle base inside", {264, 240}, kSilver},
                              {"middle base bottom edge", {264, 252}, kOlive},
                              {"right base inside", {448, 240}, kSilver},
                              {"right base right edge", {512, 240}, kOlive},
                              {"right base bottom-right corner", {512, 252}, kWindow},
                              // The window between the pieces.
                              {"board", {350, 200}, kWindow},
                              {"header", {230, 30}, kWindow},
                          });
        QCOMPARE(at(image, 40, 150), kWindow);  // above the tower: nothing of D
    }

    void levelSixShowsAllSixDisks() {
        form->SpinEdit1->setValue(6);
        QCOMPARE(int(form->game().Niveau()), 6);
        const QImage image = renderForm(*form);
        checkSpots(image, {
                              {"A", {80, 96}, rgb(platform::clPurple)},
                              {"A top edge at 84", {80, 84}, kBlack},
                              {"B", {80, 120}, rgb(platform::clFuchsia)},
                              {"C", {80, 144}, rgb(platform::clBlue)},
                              {"D", {80, 168}, rgb(platform::clLime)},
                              {"E", {80, 192}, rgb(platform::clYellow)},
                              {"F", {80, 216}, rgb(platform::clRed)},
                              {"F left edge", {24, 216}, kBlack},
                              {"F right edge", {136, 216}, kBlack},
                              {"F bottom row over the base", {80, 228}, kBlack},
                              {"pole above the tower", {80, 80}, kSilver},
                              {"left base below F", {80, 240}, kSilver},
                          });
    }

    void bevelLines() {
        const QColor shadow = platform::clBtnShadow().toRgb();
        const QColor highlight = platform::clBtnHighlight().toRgb();
        QVERIFY(shadow != highlight);
        const QImage image = renderForm(*form);
        checkSpots(image,
                   {
                       // Bevel1, raised box (1, 2, 526, 55).
                       {"Bevel1 top", {100, 2}, highlight},
                       {"Bevel1 left", {1, 30}, highlight},
                       {"Bevel1 bottom", {100, 56}, shadow},
                       {"Bevel1 right", {526, 30}, shadow},
                       {"Bevel1 top-right corner takes the bottom-right colour", {526, 2}, shadow},
                       {"Bevel1 inside", {100, 3}, kWindow},
                       {"outside Bevel1", {0, 30}, kWindow},
                       // Bevel4, lowered box (244, 7, 48, 46) about the emblem.
                       {"Bevel4 top", {260, 7}, shadow},
                       {"Bevel4 left", {244, 30}, shadow},
                       {"Bevel4 bottom", {260, 52}, highlight},
                       {"Bevel4 right", {291, 30}, highlight},
                       // Bevel3, lowered frame (0, 60, 529, 213): an etched groove.
                       {"Bevel3 outer top", {100, 60}, shadow},
                       {"Bevel3 inner top", {100, 61}, highlight},
                       {"Bevel3 outer left", {0, 150}, shadow},
                       {"Bevel3 inner left", {1, 150}, highlight},
                       {"Bevel3 outer right, the last column", {527, 150}, shadow},
                       {"Bevel3 inside", {526, 150}, kWindow},
                       {"Bevel3 outer bottom", {100, 271}, shadow},
                       {"Bevel3 inner bottom", {100, 272}, highlight},
                       {"below Bevel3", {100, 273}, kWindow},
                       // Bevel2, lowered box (172, 16, 45, 25) about the counter.
                       {"Bevel2 top", {190, 16}, shadow},
                       {"Bevel2 left", {172, 30}, shadow},
                       {"Bevel2 bottom", {190, 40}, highlight},
                       {"Bevel2 right", {216, 30}, highlight},
                   });
    }

    void counterGrowsFromItsLeftEdge() {
        platform::Label* label = form->Label_Essais;
        QCOMPARE(label->boundsRect(), QRect(176, 20, 4, 16));

        // A move writes the count.
        kavro::test::click(form->BDemarrer);
        QVERIFY(kavro::test::play(*form, {{'A', 'R'}}));
        QCOMPARE(label->Caption(), QStringLiteral("1"));
        const QRect one = label->boundsRect();
        QCOMPARE(one.topLeft(), QPoint(176, 20));
        QCOMPARE(one.size(), platform::Label::measure(QStringLiteral("1"), form->font()));

        kavro::Form1View view(*form);
        int lastWidth = 4;
        for (const char* caption : {"7", "123"}) {
            view.setCaption(kavro::Control::Label_Essais, caption);
            const QRect r = label->boundsRect();
            QCOMPARE(r.topLeft(), QPoint(176, 20));
            QCOMPARE(r.height(), 16);
            QCOMPARE(r.size(), platform::Label::measure(QString::fromUtf8(caption), form->font()));
            QVERIFY(r.width() > lastWidth);
            lastWidth = r.width();
        }
        // The digits are drawn inside the label, in the text colour, from its left.
        const QRect r = label->boundsRect();
        QTest::qWait(50);
        const QImage screen = kavro::test::screenOf(*form);
        int dark = 0, firstDarkColumn = 1000;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (at(screen, x, y).lightness() < 100) {
                    ++dark;
                    firstDarkColumn = std::min(firstDarkColumn, x);
                }
        QVERIFY(dark > 10);
        QVERIFY(firstDarkColumn < 176 + 4);
        // Nothing is drawn right of the label, inside the counter's bevel.
        for (int x = r.right() + 1; x < 216; ++x) QCOMPARE(at(screen, x, 28), kWindow);

        // Back to the empty caption: the label shrinks, the old text is wiped.
        view.setCaption(kavro::Control::Label_Essais, "");
        QCOMPARE(label->boundsRect(), QRect(176, 20, 4, 16));
        QTest::qWait(50);
        const QImage wiped = kavro::test::screenOf(*form);
        for (int y = 18; y < 40; ++y)
            for (int x = 174; x < 215; ++x) QCOMPARE(at(wiped, x, y), kWindow);
    }

    // The flash's repaints draw the buttons and the selector from pictures;
    // a view operation that changes one of them between two such repaints
    // leaves the pictures out of date, and the next repaint shows the change.
    void viewChangesToControlsShowInTheNextRepaint_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("start button disabled") << 0;
        QTest::newRow("start button caption") << 1;
        QTest::newRow("selector text") << 2;
    }
    void viewChangesToControlsShowInTheNextRepaint() {
        QFETCH(int, change);
        kavro::Form1View view(*form);
        QWidget* control = change == 2 ? static_cast<QWidget*>(form->SpinEdit1)
                                       : static_cast<QWidget*>(form->BDemarrer);
        view.repaintNow();
        QVERIFY(form->windowedControlsFrozen());
        const QImage before = kavro::test::screenOf(*form).copy(control->geometry());
        switch (change) {
            case 0:
                view.setEnabled(kavro::Control::BDemarrer, false);
                break;
            case 1:
                view.setCaption(kavro::Control::BDemarrer, "&Rejouer");
                break;
            case 2:
                view.setSelectorText("5");
                break;
        }
        QVERIFY(!form->windowedControlsFrozen());
        view.repaintNow();
        const QImage after = kavro::test::screenOf(*form).copy(control->geometry());
        QVERIFY(after != before);
        // What the control paints itself, once events have run.
        QTest::qWait(20);
        form->repaint();
        QCOMPARE(kavro::test::screenOf(*form).copy(control->geometry()), after);
    }

    void polesAndBasesWhiteWhileAGameRuns() {
        kavro::test::click(form->BDemarrer);
        QVERIFY(form->game().En_Jeu());
        QTest::qWait(50);
        for (const QImage& image : {renderForm(*form), kavro::test::screenOf(*form)}) {
            checkSpots(image, {
                                  {"left pole", {80, 100}, kWhite},
                                  {"middle pole", {264, 100}, kWhite},
                                  {"right pole", {448, 100}, kWhite},
                                  {"pole outline stays olive", {72, 100}, kOlive},
                                  {"left base", {30, 240}, kWhite},
                                  {"middle base", {264, 240}, kWhite},
                                  {"right base", {448, 240}, kWhite},
                                  {"base outline stays olive", {16, 240}, kOlive},
                                  {"disks keep their colours", {80, 168}, rgb(platform::clPurple)},
                                  {"the window keeps its colour", {350, 200}, kWindow},
                              });
        }
        kavro::test::click(form->BAbandon);
        QTest::qWait(50);
        const QImage after = kavro::test::screenOf(*form);
        QCOMPARE(at(after, 80, 100), kSilver);
        QCOMPARE(at(after, 448, 240), kSilver);
    }

    // The labels and the move counter stand on the window's own lavender,
    // whatever the desktop's theme: they take the desktop's text colour
    // where it reads there, at least 4.5:1 (so a light desktop draws them as
    // it always has), and black or white where it would not. During the
    // celebration flash they keep that colour, as on a light desktop.
    void labelsReadOnTheLavenderUnderAnyDesktop_data() {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<QColor>("ink");
        const QPalette light = QApplication::palette();
        QCOMPARE(light.color(QPalette::WindowText), kBlack);
        QTest::newRow("light desktop: its own black") << light << kBlack;
        QTest::newRow("dark desktop: black, not its light grey")
            << kavro::test::darkPalette() << kBlack;
        const QColor navy(20, 30, 110);
        QPalette dark = light;
        dark.setColor(QPalette::WindowText, navy);
        QTest::newRow("dark blue text reads: kept") << dark << navy;
        QPalette pale = light;
        pale.setColor(QPalette::WindowText, QColor(150, 150, 150));
        QTest::newRow("grey text does not: black") << pale << kBlack;
    }
    void labelsReadOnTheLavenderUnderAnyDesktop() {
        QFETCH(QPalette, desktop);
        QFETCH(QColor, ink);
        kavro::test::PaletteScope scope(desktop);
        kavro::Form1View view(*form);
        view.setCaption(kavro::Control::Label_Essais, "12");
        const std::pair<const char*, platform::Label*> labels[] = {
            {"Label1", form->Label1},
            {"Label3", form->Label3},
            {"Label_Essais", form->Label_Essais}};

        for (const platform::TColor ground : {kavro::form1::kColor, 0x402010, 0xE0E0E0}) {
            view.setWindowColour(ground);
            const QImage image = renderForm(*form);
            for (const auto& [name, label] : labels) {
                const kavro::test::Ink seen = kavro::test::inkIn(image, label->boundsRect());
                const QString where = QStringLiteral("%1 on %2").arg(name, rgb(ground).name());
                QVERIFY2(seen.ground == rgb(ground), qPrintable(where));
                QVERIFY2(kavro::test::nearly(seen.ink, ink),
                         qPrintable(where + ": ink " + seen.ink.name()));
            }
        }
        view.setWindowColour(kavro::form1::kColor);
        const QImage rest = renderForm(*form);
        for (const auto& [name, label] : labels) {
            const kavro::test::Ink seen = kavro::test::inkIn(rest, label->boundsRect());
            QVERIFY2(seen.contrast >= platform::kReadableContrast,
                     qPrintable(QStringLiteral("%1: %2").arg(name).arg(seen.contrast)));
        }
    }

private:
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Pixels)
#include "tst_form1_pixels.moc"
