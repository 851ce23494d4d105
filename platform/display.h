#pragma once
// Opening the display, and losing it. When no display can be opened Qt
// ends the program with its own messages and an abort, and when the
// display's server goes away it ends it with an English line; the
// programs say it instead in one French line of their own on standard
// error, and end with an exit code of their choice.
//
// The application object is made with the program's name alone for its
// command line: the programs read none, and Qt's own options ("-platform",
// "-style", "-stylesheet", "-qwindowtitle"...) are not taken either.

#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QString;

namespace platform {

struct DisplayMessages {
    // The line written when no display can be opened, chosen after what Qt
    // said while it tried (its messages in order, the fatal one last), which
    // names what failed; empty: none is written.
    std::function<std::string(const std::vector<std::string>& qtSaid)> noDisplay;
    // The program's exit code then.
    int noDisplayExitCode = 1;
    // The line written when the display's server goes away while the
    // program runs. Qt then ends the program at once, with exit code 1.
    std::string connectionLost;
};

namespace detail {
// Installs the message handler, for the program's life, and holds Qt's
// other messages back until the display is open; returns the command line
// for the application object.
char** BeginOpening(DisplayMessages messages, char* programName, int*& argc);
// The display is open: the messages held back are written.
void EndOpening();
}  // namespace detail

// Qt's own texts (the standard context menus, as the help page's, and the
// names of the actions a screen reader offers) in French, whatever the
// desktop's language, as the programs speak nothing else. They stay in
// English where Qt's French translation is not installed (Debian's
// qt6-translations-l10n). Needs the application object.
void UseFrenchQtTexts();

// Makes the application object, `App` (QApplication or one derived from
// it), with `programName` (argv[0]) as its whole command line, and gives it
// Qt's French texts. When no display can be opened it does not return: the
// line is written and the program exits.
template <typename App>
std::unique_ptr<App> OpenDisplay(char* programName, DisplayMessages messages) {
    int* argc = nullptr;
    char** argv = detail::BeginOpening(std::move(messages), programName, argc);
    auto app = std::make_unique<App>(*argc, argv);
    detail::EndOpening();
    UseFrenchQtTexts();
    return app;
}

}  // namespace platform
