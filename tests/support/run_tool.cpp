/*
 * Runs a process with its error output merged into its standard output and waits up to the
 * timeout. A process still running then is killed and waited for, and -1 is returned; a crash also
 * yields -1.
 */
#include "run_tool.h"

#include <QProcess>

namespace kavro::test {

Run runTool(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAll())};
}

}  // namespace kavro::test
