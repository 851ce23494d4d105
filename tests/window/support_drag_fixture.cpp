/*
 * Builds the main window, makes it the application's main form when an Application instance
 * exists, shows it at 100,100 and waits for it to become active before giving it a Player. Moves
 * and level choices then go through that player as real drags and clicks on controls found by name
 * through FindComponent. The destructor unregisters the form only while it is still the main form.
 */
#include "support_drag_fixture.h"

#include <QTest>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/spin_edit.h"
#include "window/unit1.h"

namespace kavro::test {

DragFixture::DragFixture() : form_(std::make_unique<kavro::TForm1>()) {
    if (auto* app = platform::Application::instance()) app->setMainForm(form_.get());
    form_->move(100, 100);
    form_->show();
    // qFail records the failure but does not leave the constructor, so the player is still made.
    if (!QTest::qWaitForWindowActive(form_.get()))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
    player_ = std::make_unique<Player>(*form_);
}

DragFixture::~DragFixture() {
    if (auto* app = platform::Application::instance(); app && app->MainForm() == form_.get())
        app->setMainForm(nullptr);
}

void DragFixture::start() {
    player_->click(MiddleOf(*form_->BDemarrer));
}

bool DragFixture::play(const QString& moves) {
    for (const QString& move : moves.split(' ', Qt::SkipEmptyParts)) {
        const int before = form_->game().Nb_Essais();
        // A move "AR" is a drag from disk A's middle to piece R's middle.
        player_->dragAndDrop(middleOf(move.left(1)), middleOf(move.mid(1, 1)));
        // The move that ends a game leaves the counter at 0 again.
        const bool counted =
            form_->game().En_Jeu() ? form_->game().Nb_Essais() == before + 1 : before > 0;
        // Example: the game's last move with six counted before ends the game and leaves 0, which
        // still counts because before was 6. A refused move mid-game leaves the counter unchanged.
        if (!counted) {
            QTest::qFail(qPrintable(QString("the move %1 did not count").arg(move)), __FILE__,
                         __LINE__);
            return false;
        }
    }
    return true;
}

void DragFixture::chooseLevel(int level) {
    platform::SpinEdit& selector = *form_->SpinEdit1;
    const QRect arrows[] = {selector.downButtonRect(), selector.upButtonRect()};
    // arrows[false] is the down arrow and arrows[true] the up arrow; at most six clicks. Example:
    // from 3 to 5, up is clicked twice.
    for (int clicks = 0; clicks < 6 && selector.Value() != level; ++clicks) {
        const QRect& arrow = arrows[selector.Value() < level];
        // The arrow rectangles are in the selector's coordinates; the selector's top-left moves
        // them into its parent's.
        player_->click(selector.geometry().topLeft() + arrow.center());
    }
}

// An unknown name fails the test and yields (0,0).
QPoint DragFixture::middleOf(const QString& name) const {
    QObject* control = form_->FindComponent(name);
    if (auto* graphic = qobject_cast<platform::GraphicControl*>(control)) return MiddleOf(*graphic);
    if (auto* widget = qobject_cast<QWidget*>(control)) return MiddleOf(*widget);
    QTest::qFail(qPrintable(QString("no control named %1").arg(name)), __FILE__, __LINE__);
    return {};
}

}  // namespace kavro::test
