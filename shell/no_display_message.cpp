/*
 * Chooses the one line shown when no display opens. A Wayland desktop is recognised from any of
 * three environment variables, then Qt's messages are searched for its missing-plugin words.
 */
#include "shell/no_display_message.h"

#include <cstdlib>
#include <string_view>

#include "shell/program.h"

namespace kavro {

namespace {

// An unset variable reads as an empty string, the same as one set but empty.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's words when it has no Wayland platform plugin ("wayland",
// "wayland-egl"...) to load.
constexpr std::string_view kWaylandPluginNotFound =
    "Could not find the Qt platform plugin \"wayland";

}  // namespace

DisplayEnvironment DisplayEnvironment::current() {
    return {variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"), variable("QT_QPA_PLATFORM")};
}

// QT_QPA_PLATFORM "wayland-egl" counts through starts_with. The Qt words may appear anywhere
// within any line. A Wayland desktop whose messages never mention the plugin still gets the
// general line.
const char* NoDisplayMessage(const std::vector<std::string>& qtSaid,
                             const DisplayEnvironment& environment) {
    const bool waylandDesktop = !environment.waylandDisplay.empty() ||
                                environment.sessionType == "wayland" ||
                                environment.qtPlatform.starts_with("wayland");
    if (!waylandDesktop) return kNoDisplayMessage;
    for (const std::string& line : qtSaid)
        if (line.find(kWaylandPluginNotFound) != std::string::npos)
            return kNoWaylandPlatformMessage;
    return kNoDisplayMessage;
}

}  // namespace kavro
