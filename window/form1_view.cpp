/*
 * Carries out the game's view requests on the main window. Each override maps one request onto the
 * window's controls, its colour and repainting, or onto the platform's sleep, message dialog and
 * random number routines. Controls named by the game's Control value are looked up through
 * controlWidget. Only the tries label and the start button take captions, and a new label caption
 * is also passed to valueChanged.
 */
#include "window/form1_view.h"

#include "platform/button.h"
#include "platform/label.h"
#include "platform/message_dialog.h"
#include "platform/shape.h"
#include "platform/spin_edit.h"
#include "platform/system.h"
#include "window/form1_accessible.h"
#include "window/unit1.h"

namespace kavro {

namespace {

// Returns null for Label_Essais and for any value outside the cases, so every caller must check
// before use.
QWidget* controlWidget(TForm1& form, Control control) {
    switch (control) {
        case Control::BDemarrer:
            return form.BDemarrer;
        case Control::BAbandon:
            return form.BAbandon;
        case Control::SpinEdit1:
            return form.SpinEdit1;
        case Control::Label_Essais:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

// Only Shape controls with tag 1 get the new fill. Other graphic controls with that tag are left
// as they are.
void Form1View::setMarkedFill(Colour colour) {
    // The marked controls are found by their tag, not by their names.
    for (platform::GraphicControl* control : form_.graphicControls())
        if (control->Tag == 1)
            if (auto* shape = qobject_cast<platform::Shape*>(control)) shape->setBrushColor(colour);
}

void Form1View::pieceChanged(const Piece& before, const Piece& after) {
    // A change to anything but place and visibility, such as a piece becoming draggable, repaints
    // nothing.
    if (before.rect() == after.rect() && before.visible == after.visible) return;
    // Both the old and the new rectangle are invalidated, so the old spot is cleared and the new
    // one drawn. A disk moved from x 10 to x 200 repaints both places.
    form_.update(QRect(before.left, before.top, before.width, before.height));
    form_.update(QRect(after.left, after.top, after.width, after.height));
    stacksChanged(form_);
}

void Form1View::setEnabled(Control control, bool enabled) {
    if (QWidget* w = controlWidget(form_, control)) w->setEnabled(enabled);
}

void Form1View::setCaption(Control control, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    // Controls other than these two ignore the caption.
    if (control == Control::Label_Essais) {
        form_.Label_Essais->setCaption(text);
        valueChanged(form_.Label_Essais);
    } else if (control == Control::BDemarrer) {
        form_.BDemarrer->setCaption(text);
    }
}

std::string Form1View::selectorText() const {
    return form_.SpinEdit1->Text().toStdString();
}

void Form1View::setSelectorText(const std::string& text) {
    form_.SpinEdit1->setText(QString::fromStdString(text));
}

Colour Form1View::windowColour() const {
    return form_.Color();
}

void Form1View::setWindowColour(Colour colour) {
    form_.setColor(colour);
}

void Form1View::repaintNow() {
    form_.repaintNow();
}

void Form1View::pause(int milliseconds) {
    platform::Sleep(milliseconds);
}

MessageResult Form1View::showMessage(MessageKind kind, const std::string& text,
                                     MessageButtons buttons) {
    // Any kind other than Information or Warning is shown as a confirmation.
    const platform::TMsgDlgType type = kind == MessageKind::Information ? platform::mtInformation
                                       : kind == MessageKind::Warning   ? platform::mtWarning
                                                                        : platform::mtConfirmation;
    switch (
        platform::MessageDlg(QString::fromStdString(text), type,
                             buttons == MessageButtons::Ok ? platform::mbOK : platform::mbYesNo)) {
        case platform::mrOk:
            return MessageResult::Ok;
        case platform::mrYes:
            return MessageResult::Yes;
        case platform::mrNo:
            return MessageResult::No;
        // Cancel and every other dialog result are reported as Cancel.
        default:
            return MessageResult::Cancel;
    }
}

std::int32_t Form1View::random(std::int32_t bound) {
    return platform::Random(bound);
}

}  // namespace kavro
