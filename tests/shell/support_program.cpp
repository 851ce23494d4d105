/*
 * Gives the program-block tests three helpers. GameSnapshot turns what the window shows and holds
 * of the game into text lines in a fixed order: pieces, poles, game flags, counter label, buttons,
 * level selector, window. Tests compare two snapshots line by line to prove an action changed
 * nothing. RunWithStep enters the program's event loop with a step queued as its first event, and
 * arms a watchdog that ends the loop with -1. TestProgramFolder works out the test executable's
 * folder from argv[0].
 */
#include "support_program.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "puzzle/board.h"
#include "shell/program.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace kavro::test {

namespace {

QString onOff(bool b) {
    return b ? "yes" : "no";
}

QString buttonState(const char* name, const QAbstractButton* button) {
    return QString("%1 '%2' enabled=%3").arg(name, button->text(), onOff(button->isEnabled()));
}

}  // namespace

QStringList GameSnapshot(const kavro::TForm1& w) {
    QStringList s;
    for (char letter : kavro::Board::kLetters) {
        const kavro::PieceShape* p = w.piece(letter);
        // Fills are printed as six lowercase hex digits padded with zeros, so 0xff gives "0000ff".
        // Any colour change therefore shows up as a differing line.
        s << QString("%1 at %2,%3 visible=%4 draggable=%5 link=%6 fill=%7")
                 .arg(QChar(letter))
                 .arg(p->Left())
                 .arg(p->Top())
                 .arg(onOff(p->Visible()))
                 .arg(onOff(p->dragMode() == platform::DragMode::dmAutomatic))
                 .arg(QString::fromStdString(p->piece().link))
                 .arg(p->BrushColor(), 6, 16, QChar('0'));
    }
    // Only these three poles are listed, so a fill change on any other shape never shows in a
    // snapshot.
    for (const platform::Shape* pole : {w.Shape1, w.Shape2, w.Shape3})
        s << QString("%1 fill=%2")
                 .arg(pole->objectName())
                 .arg(pole->BrushColor(), 6, 16, QChar('0'));
    s << QString("Nb_Essais=%1 En_Jeu=%2 Niveau=%3 Disque_Bas=%4")
             .arg(w.game().Nb_Essais())
             .arg(onOff(w.game().En_Jeu()))
             .arg(w.game().Niveau())
             .arg(QChar(w.game().Disque_Bas()));
    s << QString("Label_Essais '%1'").arg(w.Label_Essais->Caption());
    s << buttonState("BDemarrer", w.BDemarrer) << buttonState("BAbandon", w.BAbandon)
      << buttonState("BSolution", w.BSolution) << buttonState("BBAide", w.BBAide)
      << buttonState("BBQuitter", w.BBQuitter);
    s << QString("SpinEdit1 '%1' enabled=%2")
             .arg(w.SpinEdit1->Text(), onOff(w.SpinEdit1->isEnabled()));
    s << QString("window shown=%1 enabled=%2 colour=%3")
             .arg(onOff(w.isVisible()), onOff(w.isEnabled()))
             .arg(w.Color(), 6, 16, QChar('0'));
    return s;
}

int RunWithStep(kavro::Program& program, const std::function<void()>& step, int timeoutMs) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    // The watchdog is started inside the step, once the loop is running, so the timeout counts
    // from the step rather than from setup. The lambda holds watchdog and step by reference, which
    // is valid because both outlive program.run().
    QTimer::singleShot(0, &watchdog, [&watchdog, &step, timeoutMs] {
        watchdog.start(timeoutMs);
        step();
    });
    return program.run();
}

QByteArray TestProgramFolder() {
    // canonicalPath resolves links and "..", and encodeName gives local file-name bytes. The
    // trailing "/" lets callers append a file name directly, as "KAVRO99.HLP" is in the close
    // tests.
    return QFile::encodeName(QFileInfo(QCoreApplication::arguments().at(0)).canonicalPath() + "/");
}

}  // namespace kavro::test
