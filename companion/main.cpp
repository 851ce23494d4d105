// "SOLKAVRO.EXE": shows the solution of the tower for the number of disks
// given as its one argument, "3" to "6". Wrong arguments are reported and
// end the program with exit code 2.

#include <QApplication>
#include <string>
#include <vector>

#include "companion/argument_report.h"
#include "companion/arguments.h"
#include "companion/program_identity.h"
#include "companion/solution_window.h"
#include "platform/font.h"

int main(int argc, char** argv) {
    // The arguments are checked as the system gave them, before Qt would
    // take its own options ("-style", "-platform"...) out of the list: the
    // program takes exactly one argument and nothing else.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const companion::ArgumentCheck check = companion::checkArguments(arguments);

    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setFont(platform::windowFont());
    companion::identifyProgram();

    if (!check.ok()) {
        companion::reportArgumentError(QString::fromStdString(check.message));
        return companion::kExitBadArguments;
    }

    companion::SolutionWindow window(check.level);
    window.show();
    return app.exec();
}
