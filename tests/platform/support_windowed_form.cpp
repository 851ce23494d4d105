/*
 * Builds the fixture for the windowed controls' tests. WindowedForm owns a fixed-size form
 * carrying five coloured Box graphic controls, six buttons and a spin edit, and wires their
 * OnClick, OnChange and OnCloseQuery handlers to counters and lists that the tests read. A
 * file-level counter collects platform beeps through a process-wide sink, which the constructor
 * installs and the destructor clears. CatchingApplication wraps QApplication::notify and keeps the
 * message of any std::exception that escapes it.
 */
#include "support_windowed_form.h"

#include <QPainter>
#include <QTest>
#include <exception>

#include "platform/font.h"

namespace kavro::test {

namespace {
// Shared by every fixture; each WindowedForm constructor sets it back to zero.
int beepCount = 0;
}

int beeps() {
    return beepCount;
}
void resetBeeps() {
    beepCount = 0;
}

Box::Box(platform::Form* form, const QString& name, const QRect& bounds, QColor colour)
    : GraphicControl(form, name, bounds), colour_(colour) {}

void Box::paint(QPainter& painter) const {
    painter.fillRect(boundsRect(), colour_);
}

WindowedForm::WindowedForm() : owned_(std::make_unique<platform::Form>()) {
    using platform::BitBtnKind;
    // The lambda captures nothing and counts into the file-level variable, so beeps() still reads
    // it after the fixture is gone.
    platform::setBeepSink([] { ++beepCount; });
    resetBeeps();

    // form aliases owned_, which keeps ownership; the raw pointer is what tests and handlers use.
    form = owned_.get();
    form->setObjectName(QStringLiteral("Form1"));
    // With a height of 314, the bottom row of buttons at y 280 and 29 high ends at 309, and quit
    // at x 436 and 89 wide ends at 525, both inside the form.
    form->setFixedSize(528, 314);
    form->setFont(platform::windowFont());
    // allowClose starts false, so every close is refused until a test sets it; each query is
    // counted whatever the answer.
    form->OnCloseQuery = [this](QObject*, bool& canClose) {
        ++closeQueries;
        canClose = allowClose;
    };

    // The graphic controls are created before the windowed ones.
    piece = new Box(form, QStringLiteral("A"), QRect(64, 83, 33, 25), Qt::magenta);
    piece->Hint = QStringLiteral("XB");
    counter = new Box(form, QStringLiteral("Label_Essais"), QRect(176, 20, 30, 16), Qt::gray);
    counter->Hint = QStringLiteral("Le nombre de vos tentatives");
    marked = new Box(form, QStringLiteral("Marque"), QRect(20, 150, 60, 30), Qt::yellow);
    marked->Hint = QStringLiteral("Marque|Une aide plus longue");
    marked->setEnabled(false);
    // Voisin starts at x 80, exactly where Marque ends (20 + 60).
    neighbour = new Box(form, QStringLiteral("Voisin"), QRect(80, 150, 60, 30), Qt::cyan);
    neighbour->Hint = QStringLiteral("Voisin");
    // Same rectangle as the abandon button, so it lies under it.
    beneath = new Box(form, QStringLiteral("Dessous"), QRect(111, 280, 89, 29), Qt::green);
    beneath->Hint = QStringLiteral("Sous le bouton");

    quit = new platform::BitBtn(form, QStringLiteral("BBQuitter"));
    quit->setGeometry(436, 280, 89, 29);
    quit->setKind(BitBtnKind::bkClose);
    quit->Hint = QStringLiteral("Quitter le jeu");
    quit->ShowHint = true;
    // TabOrder follows creation order, from 0 for quit to 5 for abandon.
    quit->TabOrder = 0;
    quit->OnClick = [this](QObject*) { ++quitClicks; };

    start = new platform::Button(form, QStringLiteral("BDemarrer"));
    start->setGeometry(3, 280, 89, 29);
    start->setCaption(QStringLiteral("&Jouer"));
    start->Hint = QStringLiteral("Commencer une nouvelle partie");
    start->ShowHint = true;
    start->TabOrder = 1;
    start->OnClick = [this](QObject*) { ++startClicks; };

    spin = new platform::SpinEdit(form, QStringLiteral("SpinEdit1"));
    spin->setGeometry(483, 16, 33, 26);
    spin->MinValue = 3;
    spin->MaxValue = 6;
    // The value is set after both limits, so 3 lies inside 3..6, and before OnChange is assigned,
    // so changes does not record this initial value.
    spin->setValue(3);
    spin->TabOrder = 2;
    spin->OnChange = [this](QObject*) { changes << spin->Text(); };

    help = new platform::BitBtn(form, QStringLiteral("BBAide"));
    help->setGeometry(220, 280, 89, 29);
    help->setKind(BitBtnKind::bkHelp);
    help->TabOrder = 3;
    help->OnClick = [this](QObject*) { ++helpClicks; };

    solution = new platform::Button(form, QStringLiteral("BSolution"));
    solution->setGeometry(328, 280, 89, 29);
    solution->setCaption(QStringLiteral("&Solution"));
    solution->Hint = QStringLiteral("Choisissez la vitesse et validez");
    solution->ShowHint = true;
    solution->TabOrder = 4;
    solution->OnClick = [this](QObject*) { ++solutionClicks; };

    abandon = new platform::Button(form, QStringLiteral("BAbandon"));
    abandon->setGeometry(111, 280, 89, 29);
    abandon->setCaption(QStringLiteral("A&bandonner"));
    abandon->setEnabled(false);
    abandon->TabOrder = 5;
    abandon->OnClick = [this](QObject*) { ++abandonClicks; };

    keys = new platform::FormKeys(form);
}

// Clears the beep sink first, so nothing counts into beepCount once the fixture is going; owned_
// destroys the form only after this body.
WindowedForm::~WindowedForm() {
    platform::setBeepSink({});
    // A graphic control unregisters itself from its form when destroyed,
    // which must not happen while the form is half destroyed: go first.
    for (Box* box : {piece, counter, marked, neighbour, beneath}) delete box;
}

// qWaitForWindowActive returns false on timeout, so callers wrap this in QVERIFY.
bool WindowedForm::showActive() {
    form->move(20, 20);
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

CatchingApplication::CatchingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Only std::exception is caught; its message is kept and false is returned for that event, while
// any other thrown type goes on up the stack.
bool CatchingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        caught << QString::fromUtf8(e.what());
    }
    return false;
}

}  // namespace kavro::test
