// The main window as it is built: its frame, title, colour, font and icon;
// the 27 controls and the timer in creation order with their kinds,
// rectangles, settings and handlers; marks, hints and keyboard order.

#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "tests/support/application.h"
#include "platform/bevel.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/hint_manager.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "resources/pictures.h"
#include "support_form1.h"
#include "window/piece_shape.h"

using kavro::test::pressKey;
using kavro::TForm1;

namespace {

// One expected control: its object name, its exact meta-object class name, its rectangle, and
// whether it is visible.
struct Row {
    const char* name;
    const char* kind;  // class name
    QRect rect;        // as the player first sees it: level 3 laid out
    // Compared with Visible() for graphic controls and with isVisible() for windowed ones.
    bool visible;
};

// Creation order. The disks stand where the level-3 layout puts them; D, E
// and F are hidden below the tower.
const Row kControls[] = {
    {"Bevel1", "platform::Bevel", {1, 2, 526, 55}, true},
    {"Bevel4", "platform::Bevel", {244, 7, 48, 46}, true},
    {"Bevel3", "platform::Bevel", {0, 60, 529, 213}, true},
    {"Bevel2", "platform::Bevel", {172, 16, 45, 25}, true},
    {"Shape3", "platform::Shape", {440, 76, 17, 153}, true},
    {"Shape2", "platform::Shape", {256, 76, 17, 153}, true},
    {"Shape1", "platform::Shape", {72, 76, 17, 153}, true},
    {"L", "kavro::PieceShape", {16, 228, 129, 25}, true},
    {"F", "kavro::PieceShape", {24, 276, 113, 25}, false},
    {"E", "kavro::PieceShape", {32, 252, 97, 25}, false},
    {"D", "kavro::PieceShape", {40, 228, 81, 25}, false},
    {"C", "kavro::PieceShape", {48, 204, 65, 25}, true},
    {"B", "kavro::PieceShape", {56, 180, 49, 25}, true},
    {"M", "kavro::PieceShape", {200, 228, 129, 25}, true},
    {"R", "kavro::PieceShape", {384, 228, 129, 25}, true},
    {"Label1", "platform::Label", {20, 20, 142, 19}, true},
    {"Label_Essais", "platform::Label", {176, 20, 4, 16}, true},
    {"A", "kavro::PieceShape", {64, 156, 33, 25}, true},
    {"Label3", "platform::Label", {311, 20, 159, 19}, true},
    {"Image1", "platform::Image", {136, 68, 241, 81}, false},
    {"Image2", "platform::Image", {248, 10, 40, 40}, true},
    {"BBQuitter", "platform::BitBtn", {436, 280, 89, 29}, true},
    {"BDemarrer", "platform::Button", {3, 280, 89, 29}, true},
    {"SpinEdit1", "platform::SpinEdit", {483, 16, 33, 26}, true},
    {"BBAide", "platform::BitBtn", {220, 280, 89, 29}, true},
    {"BSolution", "platform::Button", {328, 280, 89, 29}, true},
    {"BAbandon", "platform::Button", {111, 280, 89, 29}, true},
};

// Gives the object name that children are listed by in controlsInCreationOrder.
QString nameOf(const QObject* o) {
    return o->objectName();
}

}  // namespace

// Checks the window exactly as showForm1 leaves it, before any click or key, against fixed tables
// of names, classes, rectangles, colours, hints and handlers.
class TestForm1Layout : public QObject {
    Q_OBJECT

private slots:
    void init() {
        form = kavro::test::showForm1();
        QVERIFY(form);
    }
    void cleanup() { form.reset(); }

    // The size is held fixed by setting both the minimum and the maximum to 528 by 314.
    void theWindow() {
        QCOMPARE(form->width(), 528);
        QCOMPARE(form->height(), 314);
        // Fixed: the frame offers no resizing.
        QCOMPARE(form->minimumSize(), QSize(528, 314));
        QCOMPARE(form->maximumSize(), QSize(528, 314));
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("Les tours de Kavro   V. 99.06   par l'atelier Kavro"));
        const Qt::WindowFlags flags = form->windowFlags();
        // CustomizeWindowHint keeps only the buttons asked for: a title and a close button, with
        // no minimize, maximize or context-help button.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QCOMPARE(form->Color(), platform::TColor(0xFFDFDF));
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        // The global kavro::Form1 must point at the window that showForm1 created.
        QCOMPARE(kavro::Form1, form.get());

        const QFont font = form->font();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pixelSize(), 13);
        QVERIFY(!font.bold() && !font.italic() && !font.underline());
        // QFontInfo reports the family actually chosen for the requested Arial; the test expects
        // Liberation Sans, and any other substitute would change the text that is drawn.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(form->palette().color(QPalette::WindowText), platform::clWindowText());

        // The icon is the program's: the same picture at every size.
        const QIcon icon = form->windowIcon();
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 48}) {
            // Both sides are converted to ARGB32 so that a difference in pixel format alone does
            // not fail the comparison.
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(kavro::res::iconPath(size)).convertToFormat(QImage::Format_ARGB32));
        }
    }

    // children() lists objects in the order they were created; only graphic controls, windowed
    // controls (those asWindowedControl accepts) and timers are kept, which leaves the 27 table
    // rows plus Timer1.
    void controlsInCreationOrder() {
        // Graphic controls, windowed controls and the timer, as made.
        QStringList made;
        for (const QObject* child : form->children()) {
            const bool graphic = qobject_cast<const platform::GraphicControl*>(child);
            const bool windowed =
                child->isWidgetType() &&
                platform::asWindowedControl(static_cast<const QWidget*>(child)) != nullptr;
            if (graphic || windowed || qobject_cast<const QTimer*>(child)) made << nameOf(child);
        }
        QStringList expected;
        for (const Row& r : kControls) expected << QString::fromUtf8(r.name);
        expected << QStringLiteral("Timer1");
        QCOMPARE(made, expected);
        // 27 rows in kControls plus Timer1.
        QCOMPARE(expected.size(), 28);

        // The graphic controls are drawn in that order too.
        QStringList painted;
        for (const platform::GraphicControl* g : form->graphicControls()) painted << g->name();
        // The first 21 rows, Bevel1 through Image2, are the graphic controls; the windowed ones
        // begin with BBQuitter. graphicControls() holds them in the same order, and that order is
        // the order they are painted in.
        QCOMPARE(painted, expected.mid(0, 21));
    }

    void kindRectangleAndVisibility_data() {
        QTest::addColumn<int>("row");
        // One data row per table entry, named after its control.
        for (int i = 0; i < int(std::size(kControls)); ++i) QTest::newRow(kControls[i].name) << i;
    }
    void kindRectangleAndVisibility() {
        QFETCH(int, row);
        const Row& r = kControls[row];
        QObject* o = form->FindComponent(QString::fromUtf8(r.name));
        QVERIFY(o);
        // The class name includes the namespace, as in "kavro::PieceShape".
        QCOMPARE(o->metaObject()->className(), r.kind);
        // Graphic controls are checked through boundsRect, Visible and Enabled, and windowed
        // controls through QWidget geometry and visibility.
        if (auto* g = qobject_cast<platform::GraphicControl*>(o)) {
            QCOMPARE(g->boundsRect(), r.rect);
            QCOMPARE(g->Visible(), r.visible);
            QVERIFY(g->Enabled());
        } else {
            auto* w = qobject_cast<QWidget*>(o);
            QCOMPARE(w->geometry(), r.rect);
            QCOMPARE(w->isVisible(), r.visible);
        }
    }

    void membersNameTheirControls() {
        const std::pair<QObject*, const char*> members[] = {
            {form->Bevel1, "Bevel1"},
            {form->Bevel4, "Bevel4"},
            {form->Bevel3, "Bevel3"},
            {form->Bevel2, "Bevel2"},
            {form->Shape3, "Shape3"},
            {form->Shape2, "Shape2"},
            {form->Shape1, "Shape1"},
            {form->L, "L"},
            {form->F, "F"},
            {form->E, "E"},
            {form->D, "D"},
            {form->C, "C"},
            {form->B, "B"},
            {form->M, "M"},
            {form->R, "R"},
            {form->Label1, "Label1"},
            {form->Label_Essais, "Label_Essais"},
            {form->A, "A"},
            {form->Label3, "Label3"},
            {form->Image1, "Image1"},
            {form->Image2, "Image2"},
            {form->BBQuitter, "BBQuitter"},
            {form->BDemarrer, "BDemarrer"},
            {form->SpinEdit1, "SpinEdit1"},
            {form->BBAide, "BBAide"},
            {form->BSolution, "BSolution"},
            {form->BAbandon, "BAbandon"},
            {form->Timer1, "Timer1"},
        };
        for (const auto& [member, name] : members) {
            // QVERIFY2 reports the member's name when it is null.
            QVERIFY2(member, name);
            QCOMPARE(member->objectName(), QString::fromUtf8(name));
        }
        // piece() finds each of the nine pieces by its letter and returns null for any other
        // letter, such as 'X'.
        for (char letter : {'A', 'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'})
            QCOMPARE(form->piece(letter)->letter(), letter);
        QVERIFY(!form->piece('X'));
    }

    // Tag 1 is set on exactly the three poles and the three bases, listed here in creation order;
    // every other graphic and windowed control has Tag 0.
    void tagOneMarksExactlyThePolesAndBases() {
        QStringList marked;
        for (const platform::GraphicControl* g : form->graphicControls())
            if (g->Tag == 1)
                marked << g->name();
            else
                QCOMPARE(g->Tag, 0);
        for (const QWidget* w : form->findChildren<QWidget*>())
            if (const auto* c = platform::asWindowedControl(w)) QCOMPARE(c->Tag, 0);
        QCOMPARE(marked, QStringList({"Shape3", "Shape2", "Shape1", "L", "M", "R"}));
    }

    // Poles are plain rectangles and bases rounded ones, both sharing one fill and one outline;
    // each disk is a rounded rectangle with its own fill and an outline of 0.
    void shapesColoursAndOutlines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fill");
        QTest::addColumn<int>("outline");
        const int rect = int(platform::TShapeType::stRectangle);
        const int round = int(platform::TShapeType::stRoundRect);
        for (const char* pole : {"Shape1", "Shape2", "Shape3"})
            QTest::newRow(pole) << pole << rect << 0xC0C0C0 << 0x008080;
        for (const char* base : {"L", "M", "R"})
            QTest::newRow(base) << base << round << 0xC0C0C0 << 0x008080;
        QTest::newRow("A") << "A" << round << 0x800080 << 0;
        QTest::newRow("B") << "B" << round << 0xFF00FF << 0;
        QTest::newRow("C") << "C" << round << 0xFF0000 << 0;
        QTest::newRow("D") << "D" << round << 0x00FF00 << 0;
        QTest::newRow("E") << "E" << round << 0x00FFFF << 0;
        QTest::newRow("F") << "F" << round << 0x0000FF << 0;
    }
    void shapesColoursAndOutlines() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, fill);
        QFETCH(int, outline);
        auto* shape = qobject_cast<platform::Shape*>(form->FindComponent(name));
        QVERIFY(shape);
        QCOMPARE(int(shape->ShapeType()), type);
        QCOMPARE(shape->BrushColor(), fill);
        QCOMPARE(shape->PenColor(), outline);
    }

    // Bevel1 is a raised box and Bevel4 and Bevel2 lowered boxes; Bevel3, the board's surround, is
    // a lowered frame.
    void bevels() {
        using platform::TBevelShape;
        using platform::TBevelStyle;
        QCOMPARE(form->Bevel1->Style(), TBevelStyle::bsRaised);
        QCOMPARE(form->Bevel1->Shape(), TBevelShape::bsBox);
        for (platform::Bevel* b : {form->Bevel4, form->Bevel2}) {
            QCOMPARE(b->Style(), TBevelStyle::bsLowered);
            QCOMPARE(b->Shape(), TBevelShape::bsBox);
        }
        QCOMPARE(form->Bevel3->Style(), TBevelStyle::bsLowered);
        QCOMPARE(form->Bevel3->Shape(), TBevelShape::bsFrame);
    }

    // The two fixed labels carry their own bold 16-pixel Arial; the try counter follows the
    // window's font and starts with no caption.
    void labelsCaptionsAndFonts() {
        QCOMPARE(form->Label1->Caption(), QStringLiteral("Nombre d'essais : "));
        QCOMPARE(form->Label3->Caption(), QStringLiteral("Nombre de disques :"));
        QCOMPARE(form->Label_Essais->Caption(), QString());
        for (platform::Label* l : {form->Label1, form->Label3}) {
            QVERIFY(!l->ParentFont());
            QCOMPARE(l->Font().family(), QStringLiteral("Arial"));
            QCOMPARE(l->Font().pixelSize(), 16);
            QVERIFY(l->Font().bold());
            QVERIFY(l->AutoSize());
        }
        QVERIFY(form->Label_Essais->ParentFont());
        QCOMPARE(form->Label_Essais->Font(), form->font());
        QVERIFY(form->Label_Essais->AutoSize());
    }

    // Each button uses the window's font, and none is a default or auto-default button.
    void buttonsAndSelector() {
        QCOMPARE(form->BBQuitter->Kind(), platform::BitBtnKind::bkClose);
        QCOMPARE(form->BBQuitter->Caption(), QStringLiteral("&Fermer"));
        QVERIFY(form->BBQuitter->hasGlyph());
        QCOMPARE(form->BBAide->Kind(), platform::BitBtnKind::bkHelp);
        QCOMPARE(form->BBAide->Caption(), QStringLiteral("&Aide"));
        QVERIFY(form->BBAide->hasGlyph());
        QCOMPARE(form->BDemarrer->Caption(), QStringLiteral("&Jouer"));
        QCOMPARE(form->BSolution->Caption(), QStringLiteral("&Solution"));
        QCOMPARE(form->BAbandon->Caption(), QStringLiteral("A&bandonner"));
        for (QPushButton* b :
             {static_cast<QPushButton*>(form->BBQuitter),
              static_cast<QPushButton*>(form->BDemarrer), static_cast<QPushButton*>(form->BBAide),
              static_cast<QPushButton*>(form->BSolution),
              static_cast<QPushButton*>(form->BAbandon)}) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
            QCOMPARE(b->font(), form->font());
        }
        // Only the abandon button starts out disabled.
        QVERIFY(form->BBQuitter->isEnabled());
        QVERIFY(form->BDemarrer->isEnabled());
        QVERIFY(form->BBAide->isEnabled());
        QVERIFY(form->BSolution->isEnabled());
        QVERIFY(!form->BAbandon->isEnabled());

        // The level selector runs from 3 to 6 and starts at 3, matching the game's starting level
        // checked in createdReadyForTheFirstGame.
        platform::SpinEdit* s = form->SpinEdit1;
        QCOMPARE(s->MinValue, 3);
        QCOMPARE(s->MaxValue, 6);
        QCOMPARE(s->Value(), 3);
        QCOMPARE(s->Text(), QStringLiteral("3"));
        QVERIFY(s->isEnabled());
    }

    // Image1 is hidden and sized to its 241 by 81 picture; Image2 has no picture; Timer1 repeats
    // every 1000 ms and is already running.
    void imagesAndTimer() {
        QVERIFY(!form->Image1->Visible());
        QVERIFY(form->Image1->AutoSize());
        QCOMPARE(form->Image1->Picture().size(), QSize(241, 81));
        QVERIFY(form->Image2->Picture().isNull());
        QCOMPARE(form->Timer1->interval(), 1000);
        QVERIFY(form->Timer1->isActive());
        QVERIFY(!form->Timer1->isSingleShot());
    }

    // Only three controls have ShowHint set. The try counter has hint text but ShowHint false,
    // which is why no hint ever shows over it.
    void hintSettings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("showHint");
        QTest::newRow("BBQuitter") << "BBQuitter"
                                   << "Quitter le jeu" << true;
        QTest::newRow("BDemarrer") << "BDemarrer"
                                   << "Commencer une nouvelle partie" << true;
        QTest::newRow("BSolution") << "BSolution"
                                   << "Choisissez la vitesse et validez" << true;
        QTest::newRow("Label_Essais") << "Label_Essais"
                                      << "Le nombre de vos tentatives" << false;
        for (const char* name : {"SpinEdit1", "BBAide", "BAbandon"})
            QTest::newRow(name) << name << "" << false;
        for (const char* name :
             {"Bevel1", "Bevel4", "Bevel3", "Bevel2", "Shape3", "Shape2", "Shape1",
              "A",      "B",      "C",      "D",      "E",      "F",      "L",
              "M",      "R",      "Label1", "Label3", "Image1", "Image2"})
            QTest::newRow(name) << name << "" << false;
    }
    void hintSettings() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(bool, showHint);
        QObject* o = form->FindComponent(name);
        QVERIFY(o);
        if (auto* g = qobject_cast<platform::GraphicControl*>(o)) {
            // A piece's Hint is the link text, which the board keeps: not compared here.
            if (!qobject_cast<kavro::PieceShape*>(g)) QCOMPARE(g->Hint, hint);
            QVERIFY(!showHint);  // a graphic control shows no hint
            const QPoint centre = g->boundsRect().center();
            // Checked only where the control is visible and no widget covers its centre; there the
            // hint manager finds no control to show a hint for.
            if (g->Visible() && !form->childAt(centre))
                QVERIFY(!platform::HintManager::hintTargetAt(form.get(), form->mapToGlobal(centre))
                             .control);
        } else {
            const platform::WindowedControl* c =
                platform::asWindowedControl(qobject_cast<QWidget*>(o));
            QVERIFY(c);
            QCOMPARE(c->Hint, hint);
            QCOMPARE(c->ShowHint, showHint);
        }
    }

    // Every windowed control is a tab stop, and after sorting, the TabOrder values must run 0, 1,
    // 2 and so on with no gap or repeat.
    void tabOrder() {
        std::vector<std::pair<int, QString>> stops;
        for (const QWidget* w : form->findChildren<QWidget*>())
            if (const auto* c = platform::asWindowedControl(w)) {
                QVERIFY(c->TabStop);
                stops.emplace_back(c->TabOrder, w->objectName());
            }
        std::sort(stops.begin(), stops.end());
        QStringList names;
        for (int i = 0; i < int(stops.size()); ++i) {
            QCOMPARE(stops[i].first, i);
            names << stops[i].second;
        }
        QCOMPARE(names, QStringList({"BBQuitter", "BDemarrer", "SpinEdit1", "BBAide", "BSolution",
                                     "BAbandon"}));

        // The focus starts on the first; Tab walks the enabled ones round.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->BBQuitter));
        // The disabled abandon button is skipped, so after BSolution the focus wraps round to
        // BBQuitter.
        const QList<QWidget*> round = {form->BDemarrer, form->SpinEdit1, form->BBAide,
                                       form->BSolution, form->BBQuitter};
        for (QWidget* expected : round) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void focusFrameShowsFromTheStart() {
        // The focused button draws its focus frame without a key pressed first.
        const QImage focused = form->BBQuitter->grab().toImage();
        form->BSolution->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = form->BBQuitter->grab().toImage();
        QVERIFY(focused != unfocused);
        // Also after the window has lost the activation and got it back.
        form->BBQuitter->setFocus(Qt::OtherFocusReason);
        // A second window takes the activation away so that the window's own activation can be
        // given back and checked.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Once the activation is back, the close button must look exactly as it did when first
        // focused.
        QCOMPARE(form->BBQuitter->grab().toImage(), focused);
    }

    // Every handler the game needs is bound; the close button has none of its own.
    void handlersBound() {
        QVERIFY(form->OnCloseQuery);
        QVERIFY(form->OnClose);
        QVERIFY(!form->BBQuitter->OnClick);  // a click closes the window
        QVERIFY(form->BDemarrer->OnClick);
        QVERIFY(form->BAbandon->OnClick);
        QVERIFY(form->BBAide->OnClick);
        QVERIFY(form->BSolution->OnClick);
        QVERIFY(form->SpinEdit1->OnChange);
        // Disks B to F and the three bases accept drags and drops; A accepts none, and no other
        // graphic control does either.
        for (char letter : {'B', 'C', 'D', 'E', 'F', 'L', 'M', 'R'}) {
            QVERIFY(form->piece(letter)->OnDragOver);
            QVERIFY(form->piece(letter)->OnDragDrop);
        }
        QVERIFY(!form->A->OnDragOver);
        QVERIFY(!form->A->OnDragDrop);
        for (const platform::GraphicControl* g : form->graphicControls())
            if (!qobject_cast<const kavro::PieceShape*>(g)) {
                QVERIFY(!g->OnDragOver);
                QVERIFY(!g->OnDragDrop);
            }
    }

    // A new window starts with no tries and no game, at level 3, with C as the bottom disk of the
    // three.
    void createdReadyForTheFirstGame() {
        const kavro::Game& game = form->game();
        QCOMPARE(game.Nb_Essais(), 0);
        QVERIFY(!game.En_Jeu());
        QCOMPARE(int(game.Niveau()), 3);
        QCOMPARE(game.Disque_Bas(), 'C');
        // All six disks use manual drag mode, including D, E and F, which are hidden at level 3.
        for (char letter : {'A', 'B', 'C', 'D', 'E', 'F'})
            QCOMPARE(form->piece(letter)->dragMode(), platform::DragMode::dmManual);
    }

private:
    std::unique_ptr<TForm1> form;
};

KAVRO_APPLICATION_TEST_MAIN(TestForm1Layout)
#include "tst_form1_layout.moc"
