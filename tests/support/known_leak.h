#pragma once
// For the rest of the scope, the leak checker overlooks what an error
// leaves behind when it crosses Qt's own frames, which are built without
// exception support: known, and never what a test is about.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KAVRO_KNOWN_QT_LEAK() __lsan::ScopedDisabler knownQtLeak
#else
#define KAVRO_KNOWN_QT_LEAK() static_cast<void>(0)
#endif
