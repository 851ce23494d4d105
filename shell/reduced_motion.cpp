#include "shell/reduced_motion.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>
#include <QVariant>

namespace kavro {

namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kPortalSettings[] = "org.freedesktop.portal.Settings";

// A settings value as the portal sends it: a variant, in older portals a
// variant within a variant.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// One value read from the portal; an invalid variant when it has none, and
// `answered` false when the portal did not answer at all.
QVariant readPortal(const QDBusConnection& bus, const char* space, const char* key, int timeoutMs,
                    bool& answered) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QString::fromLatin1(kPortalSettings), QStringLiteral("Read"));
    call << QString::fromLatin1(space) << QString::fromLatin1(key);
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    // A key the portal does not know is an error reply, and an answer all
    // the same; no service or no answer in time is none.
    answered = reply.type() == QDBusMessage::ReplyMessage ||
               (reply.type() == QDBusMessage::ErrorMessage &&
                reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
                reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.Timeout") &&
                reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
                reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.Disconnected"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return unwrapped(reply.arguments().constFirst());
}

// An animation speed factor, as a number or as the text of one: 0 stops
// every animation.
std::optional<bool> fromSpeedFactor(const QVariant& value) {
    bool ok = false;
    const double factor = value.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return factor <= 0.0;
}

}  // namespace

std::optional<bool> ReducedMotionFromEnvironment(const QByteArray& value) {
    const QByteArray word = value.trimmed().toLower();
    if (word == "1" || word == "true" || word == "yes" || word == "on") return true;
    if (word == "0" || word == "false" || word == "no" || word == "off") return false;
    return std::nullopt;
}

std::optional<bool> ReducedMotionFromPortal(const QDBusConnection& bus, int timeoutMs) {
    if (!bus.isConnected()) return std::nullopt;
    std::optional<bool> result;
    bool answered = false;
    // Every question gets the whole wait: a portal that did not answer the
    // first is not asked again.
    const QVariant reduced =
        readPortal(bus, "org.freedesktop.appearance", "reduced-motion", timeoutMs, answered);
    if (!answered) return std::nullopt;
    if (reduced.isValid()) result = reduced.toUInt() == 1;
    if (result == true) return result;

    const QVariant animations =
        readPortal(bus, "org.gnome.desktop.interface", "enable-animations", timeoutMs, answered);
    if (!answered) return result;
    if (animations.isValid() && animations.userType() == QMetaType::Bool) {
        result = !animations.toBool();
        if (result == true) return result;
    }

    const QVariant factor =
        readPortal(bus, "org.kde.kdeglobals.KDE", "AnimationDurationFactor", timeoutMs, answered);
    if (factor.isValid())
        if (const std::optional<bool> fromKde = fromSpeedFactor(factor)) result = *fromKde;
    return result;
}

bool GnomeSettingsSpeakFor(const QByteArray& currentDesktop) {
    for (const QByteArray& entry : currentDesktop.split(':')) {
        const QByteArray name = entry.trimmed().toLower();
        if (name == "gnome" || name == "gnome-classic" || name == "gnome-flashback" ||
            name == "unity" || name == "budgie" || name == "pantheon")
            return true;
    }
    return false;
}

std::optional<bool> ReducedMotionFromKdeGlobalsFile(const QString& path) {
    // Read here rather than through QSettings, which keeps what it read of
    // a file and would not see a change made within the same second.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    bool inKde = false;
    std::optional<bool> result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            inKde = line == "[KDE]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inKde || equals < 0) continue;
        QByteArray key = line.left(equals).trimmed();
        // A key may carry flags, as "AnimationDurationFactor[$i]".
        if (const qsizetype flags = key.indexOf("[$"); flags >= 0) key.truncate(flags);
        if (key == "AnimationDurationFactor")
            result = fromSpeedFactor(QString::fromUtf8(line.mid(equals + 1).trimmed()));
    }
    return result;
}

std::optional<bool> ReducedMotionFromKdeGlobals() {
    // The user's file first, then the system's: the first that says wins.
    for (const QString& path :
         QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals")))
        if (const std::optional<bool> says = ReducedMotionFromKdeGlobalsFile(path)) return says;
    return std::nullopt;
}

bool DesktopAsksForLessMotion() {
    if (const std::optional<bool> asked =
            ReducedMotionFromEnvironment(qgetenv(kReducedMotionVariable)))
        return *asked;
    const std::optional<bool> portal =
        ReducedMotionFromPortal(QDBusConnection::sessionBus(), kPortalTimeout);
    if (portal == true) return true;
    // The portal reads GNOME's setting where it runs on GNOME; asked
    // directly only when no portal answered, and only on a desktop that
    // keeps its settings there: elsewhere GIO, GSettings and dconf would be
    // loaded (some 3 MiB) for a setting that is not the desktop's.
    if (!portal && GnomeSettingsSpeakFor(qgetenv("XDG_CURRENT_DESKTOP")) &&
        ReducedMotionFromGnomeSettings() == true)
        return true;
    return ReducedMotionFromKdeGlobals() == true;
}

}  // namespace kavro
