// The desktop's wish for less motion: the environment's word, a settings
// portal that answers (or not, or too late) on a bus of the test's own,
// KDE's kdeglobals, GNOME's own setting; and the program that hands the
// answer to the game at start-up.

#include <QDBusContext>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <map>
#include <memory>
#include <optional>

#include "shell/program.h"
#include "shell/reduced_motion.h"
#include "support_program.h"
#include "window/unit1.h"

using kavro::Program;
using kavro::ProgramSetup;
using Answer = std::optional<bool>;

Q_DECLARE_METATYPE(Answer)

namespace {

// A settings portal with the values it is given; it answers after `delayMs`.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    std::map<QString, QVariant> values;  // "namespace key" -> value
    int delayMs = 0;

public slots:
    QDBusVariant Read(const QString& space, const QString& key) {
        if (delayMs) QThread::msleep(static_cast<unsigned long>(delayMs));
        const auto found = values.find(space + ' ' + key);
        if (found == values.end()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // Older portals wrap the value twice; the reader takes both.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(found->second)));
    }
};

// A private session bus with the fake portal on it, served by a thread of
// its own, so that the program's blocking call can be answered.
class PortalBus {
public:
    bool start() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return false;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        return !address_.isEmpty();
    }
    ~PortalBus() {
        stopPortal();
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        daemon_.kill();
        daemon_.waitForFinished(3000);
    }

    // The portal's side: its own connection in its own thread.
    bool servePortal(std::map<QString, QVariant> values, int delayMs = 0) {
        stopPortal();
        thread_ = std::make_unique<QThread>();
        portal_ = new FakePortal;
        portal_->values = std::move(values);
        portal_->delayMs = delayMs;
        portal_->moveToThread(thread_.get());
        thread_->start();
        bool ok = false;
        QMetaObject::invokeMethod(
            portal_,
            [this, &ok] {
                QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("portal"));
                ok = bus.isConnected() &&
                     bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
                     bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal_,
                                        QDBusConnection::ExportAllSlots);
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }

    QDBusConnection programSide() {
        return QDBusConnection::connectToBus(address_, QStringLiteral("program"));
    }

private:
    void stopPortal() {
        if (!thread_) return;
        QMetaObject::invokeMethod(
            portal_,
            [this] {
                QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
                delete portal_;
            },
            Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
        thread_.reset();
        portal_ = nullptr;
    }

    QProcess daemon_;
    QString address_;
    std::unique_ptr<QThread> thread_;
    FakePortal* portal_ = nullptr;
};

QString answerText(const Answer& a) {
    return a ? (*a ? QStringLiteral("less motion") : QStringLiteral("usual motion"))
             : QStringLiteral("nothing");
}

}  // namespace

class TestReducedMotion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The configuration folders of the test's own, so that neither the
        // machine's KDE nor GNOME settings play any part; GNOME's settings
        // kept in a key file there.
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", config.filePath(QStringLiteral("system")).toUtf8());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qunsetenv(kavro::kReducedMotionVariable);
        // No session bus: the real portal of the machine stays out of it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavro-test-bus");
    }

    void environment_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("1") << QByteArray("1") << Answer(true);
        QTest::newRow("yes, upper case") << QByteArray("YES") << Answer(true);
        QTest::newRow("on, blanks about") << QByteArray(" on ") << Answer(true);
        QTest::newRow("true") << QByteArray("true") << Answer(true);
        QTest::newRow("0") << QByteArray("0") << Answer(false);
        QTest::newRow("off") << QByteArray("off") << Answer(false);
        QTest::newRow("empty") << QByteArray() << Answer();
        QTest::newRow("2") << QByteArray("2") << Answer();
        QTest::newRow("calme") << QByteArray("calme") << Answer();
    }
    void environment() {
        QFETCH(QByteArray, value);
        QFETCH(Answer, expected);
        QCOMPARE(answerText(kavro::ReducedMotionFromEnvironment(value)), answerText(expected));
    }

    void portal_data() {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<Answer>("expected");
        const auto entry = [](const char* space, const char* key, const QVariant& v) {
            return QVariantMap{{QString::fromLatin1(space) + ' ' + key, v}};
        };
        QTest::newRow("GNOME, animations off")
            << entry("org.gnome.desktop.interface", "enable-animations", false) << Answer(true);
        QTest::newRow("GNOME, animations on")
            << entry("org.gnome.desktop.interface", "enable-animations", true) << Answer(false);
        QTest::newRow("reduced-motion 1")
            << entry("org.freedesktop.appearance", "reduced-motion", 1u) << Answer(true);
        QTest::newRow("reduced-motion 0")
            << entry("org.freedesktop.appearance", "reduced-motion", 0u) << Answer(false);
        QTest::newRow("KDE, speed 0 as text")
            << entry("org.kde.kdeglobals.KDE", "AnimationDurationFactor", QStringLiteral("0"))
            << Answer(true);
        QTest::newRow("KDE, speed 0.5")
            << entry("org.kde.kdeglobals.KDE", "AnimationDurationFactor", 0.5) << Answer(false);
        QVariantMap both = entry("org.freedesktop.appearance", "reduced-motion", 0u);
        both.insert(entry("org.gnome.desktop.interface", "enable-animations", false));
        QTest::newRow("one of two asks") << both << Answer(true);
        QTest::newRow("a portal that knows none of the keys") << QVariantMap() << Answer();
    }
    void portal() {
        QFETCH(QVariantMap, values);
        QFETCH(Answer, expected);
        PortalBus bus;
        if (!bus.start()) QSKIP("dbus-daemon cannot run here");
        std::map<QString, QVariant> served(values.constKeyValueBegin(), values.constKeyValueEnd());
        QVERIFY(bus.servePortal(served));
        QCOMPARE(answerText(kavro::ReducedMotionFromPortal(bus.programSide(), 2000)),
                 answerText(expected));
    }

    // No portal on the bus, or one that answers too late: nothing, at once
    // or within the wait.
    void portalThatIsAbsentOrSlow() {
        PortalBus bus;
        if (!bus.start()) QSKIP("dbus-daemon cannot run here");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(answerText(kavro::ReducedMotionFromPortal(bus.programSide(), 300)),
                 answerText(Answer()));
        QVERIFY(bus.servePortal({{"org.gnome.desktop.interface enable-animations", false}}, 3000));
        QCOMPARE(answerText(kavro::ReducedMotionFromPortal(bus.programSide(), 300)),
                 answerText(Answer()));
    }

    void kdeGlobals_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Answer>("expected");
        QTest::newRow("speed 0") << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << Answer(true);
        QTest::newRow("speed 1") << QByteArray("[KDE]\nAnimationDurationFactor=1\n")
                                 << Answer(false);
        QTest::newRow("speed 0.25, other keys about")
            << QByteArray("[General]\nColorScheme=Breeze\n\n[KDE]\nLookAndFeelPackage=x\n"
                          "AnimationDurationFactor=0.25\nwidgetStyle=Breeze\n")
            << Answer(false);
        QTest::newRow("no speed") << QByteArray("[KDE]\nSingleClick=false\n") << Answer();
        QTest::newRow("speed 0, locked")
            << QByteArray("[KDE]\nAnimationDurationFactor[$i]=0\n") << Answer(true);
        QTest::newRow("a group within KDE's")
            << QByteArray("[KDE][Extra]\nAnimationDurationFactor=0\n") << Answer();
        QTest::newRow("another group") << QByteArray("[General]\nAnimationDurationFactor=0\n")
                                       << Answer();
    }
    void kdeGlobals() {
        QFETCH(QByteArray, text);
        QFETCH(Answer, expected);
        QFile file(config.filePath(QStringLiteral("kdeglobals")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        QCOMPARE(answerText(kavro::ReducedMotionFromKdeGlobals()), answerText(expected));
        QVERIFY(file.remove());
    }

    // The user's file speaks before the system's.
    void kdeGlobalsOfTheUserFirst() {
        QDir(config.path()).mkpath(QStringLiteral("system"));
        QFile system(config.filePath(QStringLiteral("system/kdeglobals")));
        QVERIFY(system.open(QIODevice::WriteOnly));
        system.write("[KDE]\nAnimationDurationFactor=0\n");
        system.close();
        QCOMPARE(answerText(kavro::ReducedMotionFromKdeGlobals()), answerText(true));
        QFile user(config.filePath(QStringLiteral("kdeglobals")));
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("[KDE]\nAnimationDurationFactor=1\n");
        user.close();
        QCOMPARE(answerText(kavro::ReducedMotionFromKdeGlobals()), answerText(false));
        QVERIFY(user.remove());
        QVERIFY(system.remove());
    }

    void missingKdeGlobalsSaysNothing() {
        QCOMPARE(answerText(kavro::ReducedMotionFromKdeGlobalsFile(
                     config.filePath(QStringLiteral("none/kdeglobals")))),
                 answerText(Answer()));
    }

    // GNOME's setting read directly, from the key file the test points to.
    void gnomeSettings() {
        const QString keyfile = config.filePath(QStringLiteral("glib-2.0/settings/keyfile"));
        QDir().mkpath(QFileInfo(keyfile).path());
        QFile file(keyfile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[org/gnome/desktop/interface]\nenable-animations=false\n");
        file.close();
        const Answer answer = kavro::ReducedMotionFromGnomeSettings();
        if (!answer) QSKIP("GNOME's settings schema is not installed");
        QCOMPARE(answerText(answer), answerText(true));
        // With nothing else asking, that is the program's answer too.
        QVERIFY(kavro::DesktopAsksForLessMotion());
        // The environment's word is final, either way.
        qputenv(kavro::kReducedMotionVariable, "0");
        QVERIFY(!kavro::DesktopAsksForLessMotion());
        qunsetenv(kavro::kReducedMotionVariable);
        QVERIFY(file.remove());
    }

    // The program hands the answer to the game at start-up.
    void programStartsWithTheAnswer_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("calm");
        QTest::newRow("asked") << QByteArray("1") << true;
        QTest::newRow("refused") << QByteArray("0") << false;
    }
    void programStartsWithTheAnswer() {
        QFETCH(QByteArray, value);
        QFETCH(bool, calm);
        qputenv(kavro::kReducedMotionVariable, value);
        kavro::test::RecordingHelpEngine engine;
        ProgramSetup setup;
        setup.helpEngine = &engine;
        Program program(*platform::Application::instance(), setup);
        QVERIFY(program.start());
        QCOMPARE(program.window()->game().calmCelebration(), calm);
        qunsetenv(kavro::kReducedMotionVariable);
    }

private:
    QTemporaryDir config;
};

KAVRO_APPLICATION_TEST_MAIN(TestReducedMotion)
#include "tst_reduced_motion.moc"
