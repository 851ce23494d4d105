// The form's surface on the screen: the synchronous repaint, the block copy
// that the next repaint of its area wipes, and the close requests.

#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "platform/font.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "tests/support/pixels.h"

using namespace platform;
using kavro::test::at;
using kavro::test::screenOf;

namespace {

constexpr TColor kLavender = 0xFFDFDF;
const QColor kLavenderRgb(223, 223, 255);
const QRect kBox(248, 10, 40, 40);

// A sheet whose every pixel tells where it comes from.
QImage sheet() {
    QImage img(241, 81, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x, y, 77));
    return img;
}

// A form whose platform window a test can take down, to have it made anew.
class RemadeForm : public Form {
public:
    using QWidget::destroy;
};

// How many pixels of two pictures of one size differ by more than the two
// steps that smoothed edges may round apart when a control is drawn on a
// clear ground first and then onto the form; -1 for pictures of two sizes.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                ++differing;
        }
    return differing;
}

}  // namespace

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void repaintNowReachesTheScreenAtOnce();
    void flashLoopShowsEveryColour();
    void flashDrawsWindowedControlsAsTheyPaint();
    void windowedControlsThawWhenEventsRun();
    void aControlChangedBetweenRepaintsShowsInTheNext_data();
    void aControlChangedBetweenRepaintsShowsInTheNext();

    void copyShowsAtOnceAndIsNoPartOfThePainting();
    void repaintOfTheAreaWipesTheCopy_data();
    void repaintOfTheAreaWipesTheCopy();
    void repaintElsewhereKeepsTheCopy();
    void copyIsClipped();
    void copyStaysBelowWindowedControls();
    void copyOnHiddenFormDrawsNothing();
    void copiesFollowTheSheetAndTheWindow();

    void closeRequests_data();
    void closeRequests();
    void deletesHeapControlsSafely();

private:
    RemadeForm* form_ = nullptr;
    Label* label_ = nullptr;
};

void TestForm::init() {
    form_ = new RemadeForm;
    form_->setFont(platform::windowFont());
    form_->resize(528, 314);
    form_->setColor(kLavender);
    Shape* piece = new Shape(form_, "A", QRect(64, 83, 33, 25));
    piece->setShapeType(TShapeType::stRoundRect);
    piece->setBrushColor(clPurple);
    label_ = new Label(form_, "Label_Essais", QRect(176, 20, 4, 16));
    new Image(form_, "Image2", kBox);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QTRY_COMPARE(at(screenOf(*form_), 5, 5), kLavenderRgb);
}

void TestForm::cleanup() {
    delete form_;
    form_ = nullptr;
}

// No event is handled between the colour change and the look at the screen.
void TestForm::repaintNowReachesTheScreenAtOnce() {
    form_->setColor(clRed);
    QCOMPARE(at(screenOf(*form_), 5, 5), kLavenderRgb);  // only queued so far
    form_->repaintNow();
    const QImage shown = screenOf(*form_);
    QCOMPARE(at(shown, 5, 5), QColor(255, 0, 0));
    QCOMPARE(at(shown, label_->Left() + 1, label_->Top() + 1), QColor(255, 0, 0));
    QCOMPARE(at(shown, 80, 95), QColor(128, 0, 128));  // the shape keeps its colour
}

void TestForm::flashLoopShowsEveryColour() {
    for (TColor c : {TColor(0x123456), clYellow, TColor(0x01FF00FF), kLavender}) {
        form_->setColor(c);
        form_->repaintNow();
        const QImage shown = screenOf(*form_);
        QCOMPARE(at(shown, 500, 300), toQColor(c));
        QCOMPARE(at(shown, label_->Left(), label_->Top()), toQColor(c));
    }
}

// The repaints in a row draw the windowed controls from pictures: over a new
// colour they look as the controls would paint themselves there, in every
// state they can be in.
void TestForm::flashDrawsWindowedControlsAsTheyPaint() {
    auto* play = new QPushButton(QStringLiteral("&Jouer"), form_);
    play->setGeometry(3, 280, 89, 29);
    auto* off = new QPushButton(QStringLiteral("A&bandonner"), form_);
    off->setGeometry(111, 280, 89, 29);
    off->setEnabled(false);
    auto* focused = new QPushButton(QStringLiteral("&Fermer"), form_);
    focused->setGeometry(436, 280, 89, 29);
    auto* edit = new QLineEdit(QStringLiteral("3"), form_);
    edit->setGeometry(483, 40, 40, 21);
    for (QWidget* w : {static_cast<QWidget*>(play), static_cast<QWidget*>(off),
                       static_cast<QWidget*>(focused), static_cast<QWidget*>(edit)})
        w->show();
    form_->activateWindow();
    focused->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);

    form_->setColor(clYellow);
    form_->repaintNow();
    QVERIFY(form_->windowedControlsFrozen());
    for (TColor c : {TColor(0x123456), clRed, TColor(0x00FF8000)}) {
        form_->setColor(c);
        form_->repaintNow();
        QVERIFY(form_->windowedControlsFrozen());
        const QImage frozen = screenOf(*form_);

        form_->thawWindowedControls();
        QVERIFY(!form_->windowedControlsFrozen());
        form_->repaint();  // every control paints itself
        const QImage painted = screenOf(*form_);
        QCOMPARE(differingPixels(frozen, painted), 0);
        // The controls are there, not the form's colour.
        QVERIFY(at(painted, 47, 294) != toQColor(c));
        QVERIFY(at(painted, 500, 50) != toQColor(c));
        form_->repaintNow();  // frozen anew for the next colour
    }
}

void TestForm::windowedControlsThawWhenEventsRun() {
    // With no windowed control there is nothing to freeze.
    form_->repaintNow();
    QVERIFY(!form_->windowedControlsFrozen());

    QPushButton button(QStringLiteral("&Aide"), form_);
    button.setGeometry(220, 280, 89, 29);
    button.show();
    form_->repaintNow();
    form_->repaintNow();
    QVERIFY(form_->windowedControlsFrozen());
    QCoreApplication::processEvents();
    QVERIFY(!form_->windowedControlsFrozen());
}

// A control changed between two repaints, by whatever road and with no
// event handled: the next repaint shows it as it now paints itself.
void TestForm::aControlChangedBetweenRepaintsShowsInTheNext_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("disabled") << 0;
    QTest::newRow("caption") << 1;
    QTest::newRow("pressed") << 2;
    QTest::newRow("moved") << 3;
}

void TestForm::aControlChangedBetweenRepaintsShowsInTheNext() {
    QFETCH(int, change);
    QPushButton button(QStringLiteral("&Solution"), form_);
    button.setGeometry(328, 280, 89, 29);
    button.show();
    QTest::qWait(20);
    const QRect area(200, 270, 250, 44);
    const QImage before = screenOf(*form_).copy(area);
    form_->repaintNow();
    QVERIFY(form_->windowedControlsFrozen());
    switch (change) {
        case 0:
            button.setEnabled(false);
            break;
        case 1:
            button.setText(QStringLiteral("&Voir"));
            break;
        case 2:
            button.setDown(true);
            break;
        case 3:
            button.move(340, 280);
            break;
    }
    QVERIFY(!form_->windowedControlsFrozen());
    form_->repaintNow();
    QVERIFY(form_->windowedControlsFrozen());  // pictures of the controls as they are now
    const QImage shown = screenOf(*form_).copy(area);
    QVERIFY(shown != before);
    QTest::qWait(20);
    QVERIFY(!form_->windowedControlsFrozen());
    form_->repaint();  // the controls paint themselves
    QCOMPARE(differingPixels(screenOf(*form_).copy(area), shown), 0);
}

void TestForm::copyShowsAtOnceAndIsNoPartOfThePainting() {
    form_->CanvasCopyRect(kBox, sheet(), QRect(40, 40, 40, 40));
    const QImage shown = screenOf(*form_);
    QCOMPARE(at(shown, 248, 10), QColor(40, 40, 77));
    QCOMPARE(at(shown, 287, 49), QColor(79, 79, 77));
    QCOMPARE(at(shown, 247, 10), kLavenderRgb);
    QCOMPARE(at(shown, 288, 49), kLavenderRgb);
    QCOMPARE(at(kavro::test::renderForm(*form_), 260, 20), kLavenderRgb);
}

void TestForm::repaintOfTheAreaWipesTheCopy_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("update of the form") << 0;
    QTest::newRow("repaintNow") << 1;
    QTest::newRow("colour change") << 2;
    QTest::newRow("window uncovered") << 3;
}

void TestForm::repaintOfTheAreaWipesTheCopy() {
    QFETCH(int, how);
    form_->CanvasCopyRect(kBox, sheet(), QRect(0, 0, 40, 40));
    QCOMPARE(at(screenOf(*form_), 260, 20), QColor(12, 10, 77));
    TColor expected = kLavender;
    switch (how) {
        case 0:
            form_->update();
            break;
        case 1:
            form_->repaintNow();
            break;
        case 2:
            expected = clSilver;
            form_->setColor(clSilver);
            break;
        case 3: {
            QExposeEvent expose(QRegion(form_->rect()));
            QCoreApplication::sendEvent(form_->windowHandle(), &expose);
            break;
        }
    }
    QTRY_COMPARE(at(screenOf(*form_), 260, 20), toQColor(expected));
    QCOMPARE(at(screenOf(*form_), 248, 10), toQColor(expected));
}

void TestForm::repaintElsewhereKeepsTheCopy() {
    form_->CanvasCopyRect(kBox, sheet(), QRect(0, 0, 40, 40));
    form_->update(QRect(0, 0, 100, 100));
    label_->setCaption("7");
    QCoreApplication::processEvents();
    QCOMPARE(at(screenOf(*form_), 260, 20), QColor(12, 10, 77));
    // A later copy replaces the earlier one in full.
    form_->CanvasCopyRect(kBox, sheet(), QRect(200, 40, 40, 40));
    QCOMPARE(at(screenOf(*form_), 260, 20), QColor(212, 50, 77));
}

void TestForm::copyIsClipped() {
    // Source rectangle partly beyond the sheet: only the part inside is
    // copied, each pixel to its own place; the rest of dest stays.
    form_->CanvasCopyRect(kBox, sheet(), QRect(220, 60, 40, 40));
    QImage shown = screenOf(*form_);
    QCOMPARE(at(shown, 248, 10), QColor(220, 60, 77));
    QCOMPARE(at(shown, 268, 30), QColor(240, 80, 77));
    QCOMPARE(at(shown, 269, 30), kLavenderRgb);
    QCOMPARE(at(shown, 268, 31), kLavenderRgb);
    form_->repaintNow();
    // Nothing is drawn outside dest, even from a larger source rectangle.
    form_->CanvasCopyRect(QRect(248, 10, 10, 10), sheet(), QRect(0, 0, 40, 40));
    shown = screenOf(*form_);
    QCOMPARE(at(shown, 257, 19), QColor(9, 9, 77));
    QCOMPARE(at(shown, 258, 19), kLavenderRgb);
    QCOMPARE(at(shown, 257, 20), kLavenderRgb);
    // Nor beyond the window.
    form_->CanvasCopyRect(QRect(500, 300, 40, 40), sheet(), QRect(0, 0, 40, 40));
    QCOMPARE(at(screenOf(*form_), 527, 313), QColor(27, 13, 77));
}

void TestForm::copyStaysBelowWindowedControls() {
    QPushButton button("&Aide", form_);
    button.setGeometry(260, 20, 60, 29);
    button.show();
    QTRY_VERIFY(at(screenOf(*form_), 270, 30) != kLavenderRgb);
    const QColor buttonPixel = at(screenOf(*form_), 270, 30);
    form_->CanvasCopyRect(kBox, sheet(), QRect(0, 0, 40, 40));
    const QImage shown = screenOf(*form_);
    QCOMPARE(at(shown, 270, 30), buttonPixel);
    QCOMPARE(at(shown, 250, 12), QColor(2, 2, 77));
}

void TestForm::copyOnHiddenFormDrawsNothing() {
    form_->hide();
    form_->CanvasCopyRect(kBox, sheet(), QRect(0, 0, 40, 40));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QTRY_COMPARE(at(screenOf(*form_), 260, 20), kLavenderRgb);
}

// Copies from one sheet, as the emblem's ticks make them: each shows its own
// part of the sheet as it is now, also once its pixels have changed and once
// the window has been made anew (on X the sheet is kept on the server).
void TestForm::copiesFollowTheSheetAndTheWindow() {
    QImage pictures = sheet();
    form_->CanvasCopyRect(kBox, pictures, QRect(0, 0, 40, 40));
    QCOMPARE(at(screenOf(*form_), 260, 20), QColor(12, 10, 77));
    form_->CanvasCopyRect(kBox, pictures, QRect(40, 0, 40, 40));
    QCOMPARE(at(screenOf(*form_), 260, 20), QColor(52, 10, 77));
    pictures.setPixel(52, 10, qRgb(1, 2, 3));
    form_->CanvasCopyRect(kBox, pictures, QRect(40, 0, 40, 40));
    QImage shown = screenOf(*form_);
    QCOMPARE(at(shown, 260, 20), QColor(1, 2, 3));
    QCOMPARE(at(shown, 261, 20), QColor(53, 10, 77));

    const WId before = form_->winId();
    form_->hide();
    form_->destroy();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QVERIFY(form_->winId() != before);
    QTRY_COMPARE(at(screenOf(*form_), 260, 20), kLavenderRgb);
    form_->CanvasCopyRect(kBox, pictures, QRect(80, 40, 40, 40));
    shown = screenOf(*form_);
    QCOMPARE(at(shown, 260, 20), QColor(92, 50, 77));
    QCOMPARE(at(shown, 287, 49), QColor(119, 79, 77));
}

void TestForm::closeRequests_data() {
    QTest::addColumn<bool>("canClose");
    QTest::addColumn<CloseAction>("action");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("closeAsked");
    QTest::newRow("refused") << false << CloseAction::caHide << false << false;
    QTest::newRow("accepted") << true << CloseAction::caHide << true << true;
    QTest::newRow("accepted, kept") << true << CloseAction::caNone << false << true;
}

void TestForm::closeRequests() {
    QFETCH(bool, canClose);
    QFETCH(CloseAction, action);
    QFETCH(bool, closed);
    QFETCH(bool, closeAsked);
    int queries = 0;
    bool asked = false;
    form_->OnCloseQuery = [&](QObject* sender, bool& can) {
        QCOMPARE(sender, form_);
        QVERIFY(can);
        ++queries;
        can = canClose;
    };
    form_->OnClose = [&](QObject*, CloseAction& a) {
        QCOMPARE(a, CloseAction::caHide);
        asked = true;
        a = action;
    };
    QCOMPARE(form_->close(), closed);
    QCOMPARE(queries, 1);
    QCOMPARE(asked, closeAsked);
    QCOMPARE(form_->isVisible(), !closed);
}

void TestForm::deletesHeapControlsSafely() {
    auto* form = new Form;
    new Shape(form, "a", QRect(0, 0, 5, 5));
    auto* member = new Shape(form, "b", QRect(0, 0, 5, 5));
    delete member;
    QCOMPARE(form->graphicControls().size(), size_t(1));
    QPointer<QObject> left = form->graphicControls().front();
    delete form;
    QVERIFY(left.isNull());
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
