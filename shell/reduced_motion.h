#pragma once
// Whether the desktop asks programs for less motion, which the game reads
// once at start-up to choose a calm celebration. Any one of these asks:
// - KAVRO_REDUCED_MOTION=1 in the environment, on any desktop; =0 there
//   asks for the usual flash whatever the desktop says;
// - the desktop's settings portal: "reduced-motion" 1 in
//   org.freedesktop.appearance, "enable-animations" false in
//   org.gnome.desktop.interface, or "AnimationDurationFactor" 0 in KDE's
//   settings;
// - GNOME's own setting, where the portal does not answer, on a desktop
//   built on GNOME's settings;
// - KDE's kdeglobals file: AnimationDurationFactor=0 in its [KDE] group.

#include <QString>
#include <optional>

class QDBusConnection;

namespace kavro {

// The environment variable that asks on any desktop.
inline constexpr char kReducedMotionVariable[] = "KAVRO_REDUCED_MOTION";
// How long start-up waits for the settings portal, in milliseconds.
inline constexpr int kPortalTimeout = 250;

// Every source in turn: the environment's word is final; else true when any
// source asks for less motion.
bool DesktopAsksForLessMotion();

// The sources, each: true (less motion), false (the usual), or nothing when
// it says nothing.
// "1", "true", "yes", "on" ask; "0", "false", "no", "off" do not; any
// other value, or none, says nothing.
std::optional<bool> ReducedMotionFromEnvironment(const QByteArray& value);
// What the portal on `bus` answers within `timeoutMs`.
std::optional<bool> ReducedMotionFromPortal(const QDBusConnection& bus, int timeoutMs);
// GNOME's "enable-animations", where its settings are installed.
std::optional<bool> ReducedMotionFromGnomeSettings();
// Whether GNOME's settings are the desktop's own, from XDG_CURRENT_DESKTOP's
// value (a list separated by colons): GNOME and the desktops built on its
// settings (Unity, Budgie, Pantheon).
bool GnomeSettingsSpeakFor(const QByteArray& currentDesktop);
// The first kdeglobals of the user's and the system's configuration folders
// that sets the animation speed.
std::optional<bool> ReducedMotionFromKdeGlobals();
// The same from one file.
std::optional<bool> ReducedMotionFromKdeGlobalsFile(const QString& path);

}  // namespace kavro
