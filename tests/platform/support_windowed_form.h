#pragma once
// A small form for the windowed controls' tests: the buttons and the level
// selector of the game's window at their places, with a few graphic
// controls, and an application that catches what escapes an event handler
// the way the program's own application object does.

#include <QApplication>
#include <QColor>
#include <QStringList>
#include <memory>

#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/form_keys.h"
#include "platform/graphic_control.h"
#include "platform/spin_edit.h"

namespace kavro::test {

// A graphic control that fills its rectangle with one colour.
class Box : public platform::GraphicControl {
    Q_OBJECT
public:
    Box(platform::Form* form, const QString& name, const QRect& bounds, QColor colour);
    void paint(QPainter& painter) const override;

private:
    QColor colour_;
};

// The fixture form. Creation order is the game's: quit, start, selector,
// help, solution, abandon, which is also their TabOrder 0..5.
struct WindowedForm {
    WindowedForm();
    ~WindowedForm();

    // Shows the form and waits until it is the active window.
    bool showActive();

    platform::Form* form;
    platform::FormKeys* keys;
    // Graphic controls (created before the windowed ones).
    // Each with a Hint, which a graphic control never shows.
    Box* piece;      // "A": a link text
    Box* counter;    // "Label_Essais"
    Box* marked;     // "Marque": disabled, Hint "Marque|..."
    Box* neighbour;  // "Voisin": right next to "Marque"
    Box* beneath;    // "Dessous": under the abandon button
    platform::BitBtn* quit;
    platform::Button* start;
    platform::SpinEdit* spin;
    platform::BitBtn* help;
    platform::Button* solution;
    platform::Button* abandon;

    // OnClick counts, one per button, and the close queries asked.
    int startClicks = 0;
    int quitClicks = 0;
    int helpClicks = 0;
    int solutionClicks = 0;
    int abandonClicks = 0;
    int closeQueries = 0;
    bool allowClose = false;
    // Every text OnChange saw, in order.
    QStringList changes;

private:
    std::unique_ptr<platform::Form> owned_;
};

// Catches an error escaping an event handler and keeps its message, as the
// program's application object does before showing its error report.
class CatchingApplication : public QApplication {
public:
    CatchingApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    QStringList caught;
};

// The number of times platform::Beep() sounded since the last reset.
int beeps();
void resetBeeps();

}  // namespace kavro::test
