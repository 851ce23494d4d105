/*
 * Reports a refused command line in two ways: a plain line on standard error, and a warning box
 * shown only on platforms that can display one.
 */
#include "companion/argument_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace companion {

bool platformShowsWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

void writeArgumentError(const std::string& message) {
    std::fprintf(stderr, "SOLKAVRO.EXE : %s\n", message.c_str());
    // Flushed at once, so the line is out even if the process ends right after.
    std::fflush(stderr);
}

void showArgumentError(const QString& message) {
    if (!platformShowsWindows()) return;
    QMessageBox box(QMessageBox::Warning, "Solution des tours de Kavro", message, QMessageBox::Ok);
    box.exec();
}

}  // namespace companion
