// GNOME's setting, read through GIO. Kept apart from every Qt header: GIO's
// headers name struct fields "signals", which Qt defines as a word of its own.
//
// GIO is loaded the first time the setting is asked for, not with the
// program: loading it and the libraries it brings (GObject, libmount,
// SELinux's...) slowed every start-up by several milliseconds, for a
// question asked once, away from the start.

#include <dlfcn.h>
#include <gio/gio.h>

#include <optional>

namespace kavro {

namespace {

struct Gio {
    decltype(&g_settings_schema_source_get_default) sourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) sourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNew = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// GIO's functions, or nullptr where GIO cannot be loaded. Loaded once and
// kept: GObject's types cannot be unloaded.
const Gio* LoadedGio() {
    static const std::optional<Gio> gio = []() -> std::optional<Gio> {
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return std::nullopt;
        Gio g;
        // dlsym on GIO's handle also finds GObject's functions, which GIO
        // brought in.
        if (!Resolve(library, "g_settings_schema_source_get_default", g.sourceGetDefault) ||
            !Resolve(library, "g_settings_schema_source_lookup", g.sourceLookup) ||
            !Resolve(library, "g_settings_schema_has_key", g.schemaHasKey) ||
            !Resolve(library, "g_settings_schema_unref", g.schemaUnref) ||
            !Resolve(library, "g_settings_new_full", g.settingsNew) ||
            !Resolve(library, "g_settings_get_boolean", g.getBoolean) ||
            !Resolve(library, "g_object_unref", g.objectUnref))
            return std::nullopt;
        return g;
    }();
    return gio ? &*gio : nullptr;
}

}  // namespace

std::optional<bool> ReducedMotionFromGnomeSettings() {
    const Gio* gio = LoadedGio();
    if (!gio) return std::nullopt;
    GSettingsSchemaSource* source = gio->sourceGetDefault();
    if (!source) return std::nullopt;
    // Looked up first: GSettings ends the program on a schema it cannot find.
    GSettingsSchema* schema = gio->sourceLookup(source, "org.gnome.desktop.interface", TRUE);
    if (!schema) return std::nullopt;
    std::optional<bool> result;
    if (gio->schemaHasKey(schema, "enable-animations")) {
        GSettings* settings = gio->settingsNew(schema, nullptr, nullptr);
        result = !gio->getBoolean(settings, "enable-animations");
        gio->objectUnref(settings);
    }
    gio->schemaUnref(schema);
    return result;
}

}  // namespace kavro
