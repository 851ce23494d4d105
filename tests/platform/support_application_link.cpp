// The platform library's meta-object code names the application object's
// destructor and notify(), whose source comes with the application object.
// Until it is in this tree, these weak stand-ins let the tests link; the
// real definitions, once linked, take their place. None of these tests
// makes a platform::Application.

#include "platform/application.h"

namespace platform {

__attribute__((weak)) Application::~Application() = default;

__attribute__((weak)) bool Application::notify(QObject* receiver, QEvent* event) {
    return QApplication::notify(receiver, event);
}

}  // namespace platform
