#pragma once
// The program block of the game: start-up, the event loop and shut-down.

#include <atomic>
#include <functional>
#include <memory>

#include "shell/session_end.h"

namespace platform {
class Application;
class HelpEngine;
class HelpWindowEngine;
class HintManager;
}  // namespace platform

class QThread;

namespace kavro {

class QuitFilter;
class TForm1;

// What the line on standard error says when no display can be opened.
inline constexpr char kNoDisplayMessage[] =
    "kavro99 : impossible d'ouvrir l'affichage ; lancez le jeu depuis une session graphique "
    "(variable DISPLAY ou WAYLAND_DISPLAY).";
// And when the display's server goes away while the game runs.
inline constexpr char kDisplayLostMessage[] =
    "kavro99 : la connexion à l'affichage est perdue (le serveur X s'est arrêté) ; le jeu "
    "s'arrête.";

// What the program is built from. The defaults are the game's own; a test
// puts in a window maker that fails, or a help engine that records.
struct ProgramSetup {
    // Builds the main window, its creation handler included. Empty: TForm1.
    std::function<std::unique_ptr<TForm1>()> makeWindow;
    // Takes the help commands. nullptr: the program's own help window.
    platform::HelpEngine* helpEngine = nullptr;
    // Whether the desktop asks for less motion; called on a thread of its
    // own. Empty: DesktopAsksForLessMotion.
    std::function<bool()> asksForLessMotion;
};

// The game on a running application object, from its start to its end.
class Program {
public:
    explicit Program(platform::Application& app, ProgramSetup setup = {});
    // Waits for the desktop's answer about motion, destroys the window
    // (which stops the emblem's timer), then closes the help window.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: names the help file "KAVRO99.HLP", builds the main window
    // (whose creation handler gives the help file its folder) and shows it
    // centred on the screen. When that fails, shows the error in a box
    // titled "Erreur d'application" and returns false once it is closed.
    // Whether the desktop asks for less motion is asked once the window is
    // drawn, on a thread of its own; the answer reaches the game through
    // the event loop.
    bool start();

    // The event loop, until the close query has said yes (the close
    // handler has then run) or the session ends; returns the exit code, 0.
    int run();

    // The desktop session is ending (log-off or shut-down): asks the main
    // window's close query alone and gives its answer to `manager` (a
    // QSessionManager); the close handler does not run on this road. While
    // the close question is already open, nothing more is asked and the
    // answer is no.
    template <typename SessionManager>
    void endOfSession(SessionManager& manager) {
        AnswerSessionEnd(manager, [this] { return closeQuery(); });
    }

    // The main window once started; nullptr before, or when start() failed.
    TForm1* window() const { return window_.get(); }
    platform::HelpEngine* helpEngine() const { return helpEngine_; }

private:
    bool closeQuery();
    void askForLessMotion();

    platform::Application& app_;
    ProgramSetup setup_;
    std::unique_ptr<platform::HelpWindowEngine> ownHelpEngine_;
    platform::HelpEngine* helpEngine_ = nullptr;
    std::unique_ptr<platform::HintManager> hints_;
    std::unique_ptr<QuitFilter> quitFilter_;
    std::unique_ptr<TForm1> window_;
    std::unique_ptr<QThread> motionQuery_;
    std::atomic<bool> lessMotion_{false};
};

// The whole program: opens the display (when there is none, one line on
// standard error and exit code 1), then start-up and the event loop. Exit
// code 0 after a normal end, 1 when start-up failed or the display went
// away. The command line is not read, and Qt gets none of it.
int RunProgram(int argc, char** argv);

}  // namespace kavro
