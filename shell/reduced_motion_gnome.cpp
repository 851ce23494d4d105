// GNOME's setting, read through GIO. Kept apart from every Qt header: GIO's
// headers name struct fields "signals", which Qt defines as a word of its own.

#include <gio/gio.h>

#include <optional>

namespace kavro {

std::optional<bool> ReducedMotionFromGnomeSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return std::nullopt;
    // Looked up first: GSettings ends the program on a schema it cannot find.
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
    if (!schema) return std::nullopt;
    std::optional<bool> result;
    if (g_settings_schema_has_key(schema, "enable-animations")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        result = !g_settings_get_boolean(settings, "enable-animations");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return result;
}

}  // namespace kavro
