#include "shell/program.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/display.h"
#include "platform/help_engine.h"
#include "platform/hint_manager.h"
#include "resources/pictures.h"
#include "shell/no_display_message.h"
#include "shell/quit_filter.h"
#include "shell/reduced_motion.h"
#include "shell/screen_centring.h"
#include "window/unit1.h"

namespace kavro {

namespace {

constexpr const char* kUnknownError = "Erreur inattendue";

// The line for a display that cannot be opened: what Qt said while it
// tried names what failed (a Wayland desktop without Qt's Wayland platform).
std::string NoDisplayLine(const std::vector<std::string>& qtSaid) {
    return NoDisplayMessage(qtSaid, DisplayEnvironment::current());
}

// Calls `then` once, on the event loop's turn after `widget` was first
// painted: once the window is on the screen. Goes with the widget.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then)
        : QObject(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

Program::Program(platform::Application& app, ProgramSetup setup)
    : app_(app), setup_(std::move(setup)) {
    app_.setWindowIcon(res::windowIcon());
    // On Wayland the windows' app id names the desktop entry, for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVRO_APP_ID));
    // The main window ends the program itself, once its close query said yes.
    app_.setQuitOnLastWindowClosed(false);
    if (setup_.helpEngine) {
        helpEngine_ = setup_.helpEngine;
    } else {
        ownHelpEngine_ = std::make_unique<platform::HelpWindowEngine>();
        helpEngine_ = ownHelpEngine_.get();
    }
    app_.setHelpEngine(helpEngine_);
    hints_ = std::make_unique<platform::HintManager>();
    quitFilter_ = std::make_unique<QuitFilter>();
}

Program::~Program() {
    // The question has a bounded wait (the portal's time-out at most).
    if (motionQuery_) motionQuery_->wait();
    app_.setMainForm(nullptr);
    window_.reset();
    app_.setHelpEngine(nullptr);
    ownHelpEngine_.reset();
}

bool Program::start() {
    QString error;
    try {
        app_.setHelpFile(res::kHelpFileName);
        window_ = setup_.makeWindow ? setup_.makeWindow() : std::make_unique<TForm1>();
        if (!window_) throw std::runtime_error(kUnknownError);
        app_.setMainForm(window_.get());

        // A yes to the close query has run the close handler; then the
        // program ends.
        auto formClose = window_->OnClose;
        window_->OnClose = [formClose](QObject* sender, platform::CloseAction& action) {
            if (formClose) formClose(sender, action);
            if (action != platform::CloseAction::caNone) QuitFilter::PostQuit();
        };

        // Logging off or shutting down asks the close query alone.
        QObject::connect(&app_, &QGuiApplication::commitDataRequest, window_.get(),
                         [this](QSessionManager& manager) { endOfSession(manager); });

        ShowCentred(*window_);
        new AfterFirstPaint(window_.get(), [this] { askForLessMotion(); });
        return true;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QString::fromUtf8(kUnknownError);
    }
    app_.setMainForm(nullptr);
    window_.reset();
    platform::ShowFatalError(error);
    return false;
}

// A player whose desktop asks for less motion gets a calm celebration;
// asked once, never during the flash itself. The question can take a
// D-Bus round trip, a bus started on demand or the portal's whole wait, so
// it is asked away from the event loop, and only once the window is on the
// screen, so that the question (which may start processes) does not slow
// the first frame; until the answer comes, a won game would flash as usual.
void Program::askForLessMotion() {
    std::function<bool()> ask =
        setup_.asksForLessMotion ? setup_.asksForLessMotion : &DesktopAsksForLessMotion;
    motionQuery_.reset(QThread::create([this, ask] { lessMotion_ = ask(); }));
    // Queued to the window's thread; dropped if the window has gone.
    QObject::connect(motionQuery_.get(), &QThread::finished, window_.get(),
                     [this] { window_->game().setCalmCelebration(lessMotion_); });
    motionQuery_->start();
}

int Program::run() {
    return app_.exec();
}

bool Program::closeQuery() {
    // A query that fails is reported and counts as a no, as on the other
    // roads. While the question is already open (the player pressed
    // "&Fermer" before logging off), it is not asked a second time over
    // itself: the session's end is cancelled, and the question still open
    // is the player's to answer.
    return !window_ || window_->CloseQuery();
}

int RunProgram(int /*argc*/, char** argv) {
    const std::unique_ptr<platform::Application> app = platform::OpenDisplay<platform::Application>(
        argv[0], {NoDisplayLine, 1, kDisplayLostMessage});
    Program program(*app);
    if (!program.start()) return 1;
    return program.run();
}

}  // namespace kavro
