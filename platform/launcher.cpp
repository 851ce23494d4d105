#include "platform/launcher.h"

#include <QProcess>

namespace platform {

bool StartProgram(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return process.startDetached();
}

}  // namespace platform
