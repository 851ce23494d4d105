#pragma once
// Running a tool (CMake, CPack, lintian...) to its end from a test.

#include <QString>
#include <QStringList>

namespace kavro::test {

struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a tool to its end; output and errors together, for the failure
// message. Exit code -1 when it crashed or did not end in `timeoutMs`.
Run runTool(const QString& program, const QStringList& arguments, int timeoutMs = 240000);

}  // namespace kavro::test
