/*
 * Teaches Qt's accessibility to read the main window. A factory, registered once, turns the form,
 * its bases, the move counter label, the announcer and the level selector into interface objects,
 * and returns null for anything else. The form's element rebuilds its list of children in a fixed
 * order at every query. The painted elements take their parent, position and visibility from the
 * form they are drawn on. Nothing reports changes by itself: after the board changes,
 * stacksChanged must be called so each base compares its text with the last one spoken, and
 * valueChanged sends the counter's or selector's new value.
 */
#include "window/form1_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/bevel.h"
#include "platform/bit_btn.h"
#include "platform/button.h"
#include "platform/guarded.h"
#include "platform/label.h"
#include "platform/spin_edit.h"
#include "window/announcer.h"
#include "window/board_speech.h"
#include "window/piece_shape.h"
#include "window/unit1.h"

namespace kavro {

namespace {

// A painted control of the main window, as an element of the window's.
class PaintedElement : public QAccessibleObject {
public:
    explicit PaintedElement(platform::GraphicControl* control) : QAccessibleObject(control) {}

    platform::GraphicControl* control() const {
        return static_cast<platform::GraphicControl*>(object());
    }

    // A control no longer drawn on a form has no parent to hang from, so it reports itself
    // invalid.
    bool isValid() const override { return QAccessibleObject::isValid() && control()->form(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(control()->form());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // boundsRect is in the form's coordinates; onScreen moves it to the screen's.
    QRect rect() const override { return onScreen(control()->boundsRect()); }
    QAccessible::State state() const override {
        QAccessible::State s;
        // Hidden when either the control or the whole window is hidden.
        s.invisible = !control()->Visible() || !control()->form()->isVisible();
        s.readOnly = true;
        return s;
    }

protected:
    // Only the corner is mapped; the size carries over unchanged.
    QRect onScreen(const QRect& r) const {
        return {control()->form()->mapToGlobal(r.topLeft()), r.size()};
    }
};

// The move counter: the title and the count beside it, read as one.
class CounterElement : public PaintedElement, public QAccessibleValueInterface {
public:
    CounterElement(platform::Label* count, platform::Label* title)
        : PaintedElement(count), title_(title) {}

    platform::Label* count() const { return static_cast<platform::Label*>(control()); }

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        // An empty caption, as before any game, reads "aucun" rather than nothing.
        const QString value = count()->Caption().isEmpty() ? QStringLiteral("aucun")
                                                           : count()->Caption();
        switch (t) {
            case QAccessible::Name:
                return QStringLiteral("Nombre d'essais : ") + value;
            case QAccessible::Value:
                return value;
            default:
                return {};
        }
    }
    QRect rect() const override {
        const QRect r = count()->boundsRect();
        // The element covers the title and the count together. Once the title is gone, only the
        // count's rectangle is used.
        return title_ ? onScreen(r | title_->boundsRect()) : onScreen(r);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return PaintedElement::interface_cast(t);
    }

    // An empty caption converts to 0, the same as the minimum.
    QVariant currentValue() const override { return count()->Caption().toInt(); }
    void setCurrentValue(const QVariant&) override {}  // the game counts, not the player
    QVariant maximumValue() const override { return std::numeric_limits<std::int32_t>::max(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QPointer<platform::Label> title_;
};

// A base and the disks on it.
class BaseElement : public PaintedElement {
public:
    // spoken_ starts with the current text, so the first refresh speaks only if the stacks have
    // actually changed since this element was made.
    explicit BaseElement(PieceShape* base) : PaintedElement(base), spoken_(description()) {}

    PieceShape* base() const { return static_cast<PieceShape*>(control()); }

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return speech::baseName(base()->letter());
            case QAccessible::Description:
                return description();
            case QAccessible::Accelerator:
                // Offers the base's position, 1 to 3 from the left, as its shortcut.
                return QString::number(baseNumber());
            default:
                return {};
        }
    }
    // Tells the screen reader when what the base holds reads differently.
    void refresh() {
        const QString now = description();
        // Unchanged text sends nothing, so a board update that leaves this base alone stays silent
        // for it.
        if (now == spoken_) return;
        spoken_ = now;
        // The event names the base control, so Qt routes it to this same element.
        QAccessibleEvent event(base(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }

private:
    QString description() const { return speech::stackDescription(base()->board(), base()->letter()); }
    // Any letter other than L or M counts as 3.
    int baseNumber() const { return base()->letter() == 'L' ? 1 : base()->letter() == 'M' ? 2 : 3; }

    QString spoken_;
};

// The announcements: a notification that shows anew at each.
class AnnouncerElement : public QAccessibleObject {
public:
    AnnouncerElement(Announcer* announcer, TForm1* form)
        : QAccessibleObject(announcer), form_(form) {}

    Announcer* announcer() const { return static_cast<Announcer*>(object()); }

    // form_ empties itself when the form is destroyed, which makes the element invalid.
    bool isValid() const override { return QAccessibleObject::isValid() && form_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(form_.data());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? announcer()->text() : QString();
    }
    // Where the moves it speaks of are made: the board.
    QRect rect() const override {
        // Before the board's bevel exists, the element has no place.
        if (!form_ || !form_->Bevel3) return {};
        // Clipped to the form, so the area never reaches past the window's edges.
        const QRect board = form_->Bevel3->boundsRect() & form_->rect();
        return {form_->mapToGlobal(board.topLeft()), board.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        // Stays hidden until the first announcement gives it a name.
        s.invisible = announcer()->text().isEmpty() || !form_->isVisible();
        s.readOnly = true;
        return s;
    }

private:
    QPointer<TForm1> form_;
};

// The level selector: a spin box from its least to its greatest value. Its
// text is the number it shows, one digit.
class SelectorElement : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public QAccessibleTextInterface {
public:
    explicit SelectorElement(platform::SpinEdit* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    platform::SpinEdit* spin() const { return static_cast<platform::SpinEdit*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // The value a screen reader reads is exactly the text the box shows, which may be empty.
        if (t == QAccessible::Value) return spin()->Text();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return spin()->Value(); }
    // As an arrow writes it: clamped, and only while the player could.
    void setCurrentValue(const QVariant& value) override {
        // A disabled selector ignores writes from assistive tools, as it ignores the arrows.
        if (!spin()->isEnabled()) return;
        platform::Guarded([&] { spin()->setValue(value.toInt()); });
    }
    QVariant maximumValue() const override { return spin()->MaxValue; }
    QVariant minimumValue() const override { return spin()->MinValue; }
    QVariant minimumStepSize() const override { return 1; }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !spin()->hasSelectedText()) return;
        *start = spin()->selectionStart();
        *end = *start + int(spin()->selectedText().size());
    }
    int selectionCount() const override { return spin()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { spin()->deselect(); }
    void setSelection(int, int start, int end) override {
        // Qt's line edit takes a start and a length, hence end minus start.
        spin()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return spin()->cursorPosition(); }
    void setCursorPosition(int position) override { spin()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return spin()->Text().mid(start, end - start);
    }
    // One short number: every boundary but the character's takes it whole.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const QString shown = spin()->Text();
        // Example: with "12" shown, CharBoundary at offset 1 gives "2" (1 to 2), and any other
        // boundary gives "12" (0 to 2). An offset outside the text also falls back to the whole.
        if (type == QAccessible::CharBoundary && offset >= 0 && offset < shown.size()) {
            *start = offset;
            *end = offset + 1;
            return shown.mid(offset, 1);
        }
        *start = 0;
        *end = int(shown.size());
        return shown;
    }
    QString textBeforeOffset(int, QAccessible::TextBoundaryType, int* start,
                             int* end) const override {
        *start = *end = -1;
        return {};
    }
    QString textAfterOffset(int, QAccessible::TextBoundaryType, int* start,
                            int* end) const override {
        *start = *end = -1;
        return {};
    }
    int characterCount() const override { return int(spin()->Text().size()); }
    // The field left of its arrows: a digit or two fill it.
    QRect characterRect(int) const override {
        // Drops the arrow buttons' width from the right, leaving the text field.
        const QRect r = spin()->rect().adjusted(0, 0, -platform::SpinEdit::kButtonWidth, 0);
        return {spin()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        // Qt passes screen coordinates, so the point is mapped into the spin box first.
        return spin()->cursorPositionAt(spin()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
};

// The main window: its elements in reading order, the header first, then
// the board, then the buttons from left to right, then the announcements.
class Form1Element : public QAccessibleWidget {
public:
    explicit Form1Element(TForm1* form) : QAccessibleWidget(form, QAccessible::Window) {}

    TForm1* form() const { return static_cast<TForm1*>(widget()); }

    int childCount() const override { return int(elements().size()); }
    QAccessibleInterface* child(int index) const override {
        // Built anew on each call, so indexes follow controls created or removed since.
        const std::vector<QObject*> all = elements();
        if (index < 0 || index >= int(all.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(all[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QObject*> all = elements();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == child->object()) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QObject* element : elements()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(element);
            // The first visible element in list order whose rectangle holds the point wins, so
            // where elements overlap, the earlier one is found.
            if (iface && !iface->state().invisible && iface->rect().contains(x, y)) return iface;
        }
        return nullptr;
    }

private:
    std::vector<QObject*> elements() const {
        TForm1* f = form();
        std::vector<QObject*> all;
        // While the window is being built, some are not there yet.
        auto add = [&all](QObject* o) {
            if (o) all.push_back(o);
        };
        add(f->Label_Essais);
        add(f->SpinEdit1);
        add(f->L);
        add(f->M);
        add(f->R);
        add(f->BDemarrer);
        add(f->BAbandon);
        add(f->BBAide);
        add(f->BSolution);
        add(f->BBQuitter);
        // Any other control of the window, so that none goes unheard.
        for (QObject* child : f->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Windows among the children, such as dialogs owned by the form, are left out. So are
            // controls already listed, so that none appears twice.
            if (w && !w->isWindow() && std::find(all.begin(), all.end(), w) == all.end())
                all.push_back(w);
        }
        // Added last, after every control, as the reading order above lays out.
        if (f->announcer()) all.push_back(f->announcer());
        return all;
    }
};

QAccessibleInterface* form1Elements(const QString& className, QObject* object) {
    // Qt passes class names as strings, namespace included, so they are compared in full.
    if (className == QLatin1String("kavro::TForm1"))
        return new Form1Element(static_cast<TForm1*>(object));
    if (className == QLatin1String("kavro::PieceShape")) {
        auto* piece = static_cast<PieceShape*>(object);
        // Disks get no element of their own; each base's description names them.
        return piece->piece().isBase() ? new BaseElement(piece) : nullptr;
    }
    if (className == QLatin1String("kavro::Announcer"))
        return new AnnouncerElement(static_cast<Announcer*>(object),
                                    qobject_cast<TForm1*>(object->parent()));
    if (className == QLatin1String("platform::Label")) {
        auto* form = qobject_cast<TForm1*>(static_cast<platform::Label*>(object)->form());
        // Only the form's own counter label gets an element, with the title passed in so that both
        // read as one.
        if (form && object == form->Label_Essais)
            return new CounterElement(form->Label_Essais, form->Label1);
        return nullptr;
    }
    if (className == QLatin1String("platform::SpinEdit")) {
        auto* spin = static_cast<platform::SpinEdit*>(object);
        // Only spin boxes inside a main window get the selector's element.
        return qobject_cast<TForm1*>(spin->window()) ? new SelectorElement(spin) : nullptr;
    }
    return nullptr;
}

}  // namespace

void installForm1Accessibility() {
    // A function-local static is initialised once, so the factory is registered once however often
    // this is called.
    static const bool installed = [] {
        QAccessible::installFactory(form1Elements);
        return true;
    }();
    (void)installed;
}

void stacksChanged(const TForm1& form) {
    // With no screen reader listening, no interfaces are built and nothing is compared.
    if (!QAccessible::isActive()) return;
    for (PieceShape* base : {form.L, form.M, form.R})
        if (base)
            if (auto* element = dynamic_cast<BaseElement*>(QAccessible::queryAccessibleInterface(base)))
                element->refresh();
}

void valueChanged(QObject* control) {
    if (!QAccessible::isActive() || !control) return;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(control);
    if (!element) return;
    // Controls without a value interface send only the name change below, and only if they are
    // static text.
    if (QAccessibleValueInterface* value = element->valueInterface()) {
        QAccessibleValueChangeEvent event(control, value->currentValue());
        QAccessible::updateAccessibility(&event);
    }
    // The counter's value is part of its name.
    QAccessibleEvent name(control, QAccessible::NameChanged);
    // Only the counter has the StaticText role, so the selector gets the value change alone.
    if (element->role() == QAccessible::StaticText) QAccessible::updateAccessibility(&name);
}

}  // namespace kavro
