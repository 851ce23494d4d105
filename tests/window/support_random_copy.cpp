/*
 * Runs the random-input test as a copy of itself, in a temporary folder beside a shell-script
 * companion. In the parent, RunFromCopy copies the program, writes the script and runs the copy
 * with a marker variable set. In the copy, RunningFromCopy checks that variable and that the
 * companion beside the program holds exactly the script. TakeCompanionStarts then reads the record
 * that each script run leaves and deletes it.
 */
#include "support_random_copy.h"

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

#include "platform/application.h"

namespace kavro::test {

namespace {

// Only its presence is checked; the value is not.
constexpr char kCopyVariable[] = "KAVRO_RANDOM_INPUT_COPY";
constexpr char kCompanion[] = "SOLKAVRO.EXE";
constexpr char kRecordSuffix[] = ".args";

// Writes its arguments, one a line, to "SOLKAVRO.EXE.<pid>.args" beside
// itself, by a rename so that a record is never read half written.
constexpr char kStandIn[] =
    "#!/bin/sh\n"
    "out=\"$0.$$\"\n"
    "printf '%s\\n' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out.args\"\n";

}  // namespace

bool RunningFromCopy() {
    if (!qEnvironmentVariableIsSet(kCopyVariable)) return false;
    QFile companion(QFile::decodeName(platform::ProgramFolder().value_or(QByteArray())) +
                    kCompanion);
    return companion.open(QIODevice::ReadOnly) && companion.readAll() == kStandIn;
}

int RunFromCopy(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder for the copy of the test.\n");
        return 1;
    }
    // The copy keeps the running program's file name.
    const QString program = folder.filePath(QFileInfo(app.applicationFilePath()).fileName());
    QFile companion(folder.filePath(kCompanion));
    if (!QFile::copy(app.applicationFilePath(), program) || !companion.open(QIODevice::WriteOnly) ||
        companion.write(kStandIn) < 0) {
        std::fprintf(stderr, "The test could not be copied to %s.\n", qPrintable(folder.path()));
        return 1;
    }
    // Closing flushes the script to disk before it is made executable.
    companion.close();
    // Owner read, write and execute, so the copy can start the script.
    companion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kCopyVariable, "1");
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.setInputChannelMode(QProcess::ForwardedInputChannel);
    // The copy ends with this process, should a time limit end it first.
    copy.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    copy.start(program, app.arguments().mid(1));
    // A timeout of -1 means the parent waits as long as the copy runs.
    if (!copy.waitForStarted() || !copy.waitForFinished(-1)) {
        std::fprintf(stderr, "The copy of the test did not run: %s\n",
                     qPrintable(copy.errorString()));
        return 1;
    }
    if (copy.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "The copy of the test crashed.\n");
        return 1;
    }
    // The copy's exit code passes through. The QTemporaryDir removes the folder when it goes out
    // of scope on return.
    return copy.exitCode();
}

// The pattern matches "SOLKAVRO.EXE.<pid>.args" only, so a ".part" file still being written is
// never read. Only the first line, the first argument, is taken. A record that cannot be opened is
// skipped and stays in place.
QStringList TakeCompanionStarts() {
    QDir folder(QFile::decodeName(platform::ProgramFolder().value_or(QByteArray())));
    QStringList levels;
    const QStringList records =
        folder.entryList({QString(kCompanion) + ".*" + kRecordSuffix}, QDir::Files);
    for (const QString& name : records) {
        QFile record(folder.filePath(name));
        if (!record.open(QIODevice::ReadOnly)) continue;
        levels << QString::fromUtf8(record.readLine()).trimmed();
        record.close();
        // Removed after reading, so a later call does not count the same start again.
        record.remove();
    }
    return levels;
}

}  // namespace kavro::test
