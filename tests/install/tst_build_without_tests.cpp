// The game alone, with the tests off as `make package` builds it: the
// project configures on a machine where neither GoogleTest nor Qt Test can
// be found, and the game's three files are among what it builds.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/run_tool.h"

using kavro::test::Run;
using kavro::test::runTool;

class TestBuildWithoutTests : public QObject {
    Q_OBJECT

private slots:
    void configuresWithoutTestFrameworks() {
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        // CMake answers "not found" to every search for these two.
        const Run configure = runTool(
            QStringLiteral(KAVRO_CMAKE_COMMAND),
            {"-S", QStringLiteral(KAVRO_SOURCE_DIR), "-B", tree.path(), "-G",
             QStringLiteral(KAVRO_GENERATOR), "-DKAVRO_TESTS=OFF",
             "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON"});
        QVERIFY2(configure.exitCode == 0, qPrintable(configure.output));

        const Run targets = runTool(QStringLiteral(KAVRO_CMAKE_COMMAND),
                                    {"--build", tree.path(), "--target", "help"});
        QVERIFY2(targets.exitCode == 0, qPrintable(targets.output));
        // One target a line, "... name" (Makefiles) or "name: phony" (Ninja);
        // other lines (make's own, run under make) may name folders.
        const auto target = [](const QString& name) {
            return QRegularExpression(QStringLiteral("^(\\.\\.\\. )?%1(:|\\s|$)").arg(name),
                                      QRegularExpression::MultilineOption);
        };
        for (const char* name : {"kavro99", "solkavro", "kavro_help"})
            QVERIFY2(targets.output.contains(target(name)), qPrintable(targets.output));
        // Nor any test among them.
        QVERIFY2(!targets.output.contains(target("\\w+_(tst_\\w+|tests)")),
                 qPrintable(targets.output));
    }
};

QTEST_GUILESS_MAIN(TestBuildWithoutTests)
#include "tst_build_without_tests.moc"
