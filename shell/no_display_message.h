#pragma once
// The one line on standard error when the program cannot open a display.

#include <string>
#include <vector>

namespace kavro {

// What the line says when the desktop is a Wayland one and Qt lacks its
// Wayland platform, which the package qt6-wayland brings.
inline constexpr char kNoWaylandPlatformMessage[] =
    "kavro99 : impossible d'ouvrir l'affichage Wayland : le greffon Wayland de Qt n'est pas "
    "installé (paquet qt6-wayland).";

// The variables by which Qt chooses a Wayland display.
struct DisplayEnvironment {
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string qtPlatform;      // QT_QPA_PLATFORM
    static DisplayEnvironment current();
};

// The line for a display that could not be opened, from what Qt said while
// it tried (its messages, the last one fatal) and the environment:
// kNoWaylandPlatformMessage when Qt looked for its Wayland platform, for a
// Wayland desktop, and did not find it; kNoDisplayMessage otherwise.
const char* NoDisplayMessage(const std::vector<std::string>& qtSaid,
                             const DisplayEnvironment& environment);

}  // namespace kavro
