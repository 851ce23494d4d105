// Stand-ins, for these test programs only, for the two virtual members of
// platform::Application that the platform library's meta-object code needs
// while the application object's own source is not yet in this branch.
// They are weak: once application.cpp is in the library, a test that uses the
// application object links the real members, which take precedence.
// Remove this file when application.cpp has landed.

#include "platform/application.h"

namespace platform {

__attribute__((weak)) Application::~Application() = default;

__attribute__((weak)) bool Application::notify(QObject* receiver, QEvent* event) {
    return QApplication::notify(receiver, event);
}

}  // namespace platform
