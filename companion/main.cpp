// "SOLKAVRO.EXE": shows the solution of the tower for the number of disks
// given as its one argument, "3" to "6". Wrong arguments are reported and
// end the program with exit code 2, with or without a display; without a
// display a right argument ends it with one line and exit code 1.

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "companion/argument_report.h"
#include "companion/arguments.h"
#include "companion/program_identity.h"
#include "companion/solution_window.h"
#include "platform/display.h"
#include "platform/font.h"

namespace {

constexpr char kNoDisplayLine[] =
    "SOLKAVRO.EXE : impossible d'ouvrir l'affichage ; lancez le programme depuis une session "
    "graphique (variable DISPLAY ou WAYLAND_DISPLAY).";
constexpr char kDisplayLostLine[] =
    "SOLKAVRO.EXE : la connexion à l'affichage est perdue (le serveur X s'est arrêté) ; le "
    "programme s'arrête.";

}  // namespace

int main(int argc, char** argv) {
    // The arguments are checked as the system gave them, before anything
    // else: the program takes exactly one argument, and Qt none of them.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const companion::ArgumentCheck check = companion::checkArguments(arguments);
    if (!check.ok()) companion::writeArgumentError(check.message);

    // With a wrong argument the message above is all there is to say when no
    // display can be opened.
    platform::DisplayMessages messages;
    messages.noDisplay = [ok = check.ok()](const std::vector<std::string>&) {
        return ok ? std::string(kNoDisplayLine) : std::string();
    };
    messages.noDisplayExitCode = check.ok() ? 1 : companion::kExitBadArguments;
    messages.connectionLost = kDisplayLostLine;
    const std::unique_ptr<QApplication> app =
        platform::OpenDisplay<QApplication>(argv[0], std::move(messages));
    QApplication::setFont(platform::windowFont());
    companion::identifyProgram();

    if (!check.ok()) {
        companion::showArgumentError(QString::fromStdString(check.message));
        return companion::kExitBadArguments;
    }

    companion::SolutionWindow window(check.level);
    window.show();
    return app->exec();
}
