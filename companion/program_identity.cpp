#include "companion/program_identity.h"

#include <QGuiApplication>

#include "resources/pictures.h"

namespace companion {

void identifyProgram() {
    // Qt's X11 platform makes the class of WM_CLASS from the application's
    // name, read when the first window is made; without one it would be the
    // file name, "SOLKAVRO.EXE", which no desktop entry names.
    QCoreApplication::setApplicationName(QStringLiteral(KAVRO_SOLUTION_APP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVRO_SOLUTION_APP_ID));
    QGuiApplication::setWindowIcon(kavro::res::windowIcon());
}

}  // namespace companion
