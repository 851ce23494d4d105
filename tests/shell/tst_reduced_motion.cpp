// The desktop's wish for less motion: the environment's word, a settings
// portal that answers (or not, or too late) on a bus of the test's own,
// KDE's kdeglobals, GNOME's own setting; and the program that asks once its
// window is drawn, away from the event loop, and hands the answer to the game.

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
#include <atomic>
#include <chrono>
#include <future>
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
        qunsetenv("XDG_CURRENT_DESKTOP");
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
        // On GNOME, with nothing else asking, that is the program's answer
        // too.
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        QVERIFY(kavro::DesktopAsksForLessMotion());
        // The environment's word is final, either way.
        qputenv(kavro::kReducedMotionVariable, "0");
        QVERIFY(!kavro::DesktopAsksForLessMotion());
        qunsetenv(kavro::kReducedMotionVariable);
        // Elsewhere GNOME's settings are not the desktop's: not read.
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        QVERIFY(!kavro::DesktopAsksForLessMotion());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QVERIFY(!kavro::DesktopAsksForLessMotion());
        QVERIFY(file.remove());
    }

    void gnomeSettingsSpeakFor_data() {
        QTest::addColumn<QByteArray>("currentDesktop");
        QTest::addColumn<bool>("speak");
        QTest::newRow("GNOME") << QByteArray("GNOME") << true;
        QTest::newRow("Ubuntu's GNOME") << QByteArray("ubuntu:GNOME") << true;
        QTest::newRow("GNOME Classic") << QByteArray("GNOME-Classic:GNOME") << true;
        QTest::newRow("Budgie") << QByteArray("Budgie:GNOME") << true;
        QTest::newRow("Unity") << QByteArray("Unity:Unity7:ubuntu") << true;
        QTest::newRow("Pantheon") << QByteArray("Pantheon") << true;
        QTest::newRow("KDE") << QByteArray("KDE") << false;
        QTest::newRow("XFCE") << QByteArray("XFCE") << false;
        QTest::newRow("a name that only contains GNOME") << QByteArray("NotGNOMEAtAll") << false;
        QTest::newRow("none") << QByteArray() << false;
    }
    void gnomeSettingsSpeakFor() {
        QFETCH(QByteArray, currentDesktop);
        QFETCH(bool, speak);
        QCOMPARE(kavro::GnomeSettingsSpeakFor(currentDesktop), speak);
    }

    // The program hands the desktop's answer to the game once it has come;
    // the environment's word is final there too.
    void programHandsTheAnswerToTheGame_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("kdeglobals");
        QTest::addColumn<bool>("calm");
        const QByteArray stillDesktop("[KDE]\nAnimationDurationFactor=0\n");
        QTest::newRow("asked") << QByteArray("1") << QByteArray() << true;
        QTest::newRow("refused") << QByteArray("0") << QByteArray() << false;
        QTest::newRow("the desktop asks") << QByteArray() << stillDesktop << true;
        QTest::newRow("refused where the desktop asks") << QByteArray("0") << stillDesktop << false;
    }
    void programHandsTheAnswerToTheGame() {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, kdeglobals);
        QFETCH(bool, calm);
        if (value.isEmpty())
            qunsetenv(kavro::kReducedMotionVariable);
        else
            qputenv(kavro::kReducedMotionVariable, value);
        QFile file(config.filePath(QStringLiteral("kdeglobals")));
        if (!kdeglobals.isEmpty()) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(kdeglobals);
            file.close();
        }
        kavro::test::RecordingHelpEngine engine;
        ProgramSetup setup;
        setup.helpEngine = &engine;
        std::atomic<QThread*> askedOn{nullptr};
        setup.asksForLessMotion = [&askedOn] {
            askedOn = QThread::currentThread();
            return kavro::DesktopAsksForLessMotion();
        };
        {
            Program program(*platform::Application::instance(), setup);
            QVERIFY(program.start());
            QTRY_VERIFY(askedOn.load() != nullptr);
            // Once the question's thread has ended, its answer waits in the
            // event queue.
            QVERIFY(askedOn.load()->wait(10000));
            QCoreApplication::sendPostedEvents();
            QCOMPARE(program.window()->game().calmCelebration(), calm);
        }
        qunsetenv(kavro::kReducedMotionVariable);
        if (!kdeglobals.isEmpty()) QVERIFY(file.remove());
    }

    // The question can take the portal's whole wait, or start processes:
    // it is asked once the window is drawn, on a thread of its own, and
    // the window goes on meanwhile; the answer reaches the game when it
    // comes.
    void questionWaitsForTheWindowAndHoldsNothingUp() {
        std::promise<bool> answer;
        std::shared_future<bool> answered = answer.get_future().share();
        std::atomic<int> calls{0};
        std::atomic<QThread*> askedOn{nullptr};
        kavro::test::RecordingHelpEngine engine;
        ProgramSetup setup;
        setup.helpEngine = &engine;
        setup.asksForLessMotion = [&calls, &askedOn, answered] {
            askedOn = QThread::currentThread();
            ++calls;
            // Bounded, so that a program that waited for the answer
            // during start-up fails here rather than hangs.
            return answered.wait_for(std::chrono::seconds(10)) == std::future_status::ready &&
                   answered.get();
        };
        Program program(*platform::Application::instance(), setup);
        QVERIFY(program.start());
        QCOMPARE(calls.load(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(program.window()));
        QTRY_COMPARE(calls.load(), 1);
        QVERIFY(askedOn.load() != QThread::currentThread());
        // The event loop runs while the desktop has not answered, and a won
        // game would flash as usual.
        QTest::qWait(50);
        QVERIFY(!program.window()->game().calmCelebration());
        answer.set_value(true);
        QTRY_VERIFY(program.window()->game().calmCelebration());
        QCOMPARE(calls.load(), 1);
    }

    // A program that ends while the desktop has not answered waits for the
    // answer (the portal's wait is bounded) and drops it: nothing reaches
    // the game once the window has gone.
    void programEndsBeforeTheAnswer() {
        std::atomic<bool> asked{false};
        std::atomic<bool> returned{false};
        kavro::test::RecordingHelpEngine engine;
        ProgramSetup setup;
        setup.helpEngine = &engine;
        setup.asksForLessMotion = [&asked, &returned] {
            asked = true;
            QThread::msleep(300);
            returned = true;
            return true;
        };
        {
            Program program(*platform::Application::instance(), setup);
            QVERIFY(program.start());
            QTRY_VERIFY(asked.load());
            QVERIFY(!returned.load());
        }
        QVERIFY(returned.load());
        // The answer posted before the window went is not delivered to it.
        QTest::qWait(100);
    }

private:
    QTemporaryDir config;
};

KAVRO_APPLICATION_TEST_MAIN(TestReducedMotion)
#include "tst_reduced_motion.moc"
