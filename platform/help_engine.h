#pragma once
// The program's own help engine: shows the help file in a help window of the
// program, not modal, beside the main window. One window at most; asking for
// the contents again brings that window to the front at its contents page.
//
// Commands: HELP_CONTENTS opens the file at its contents page (true when the
// file could be shown; a file that cannot be shown is reported in the help
// window itself, and the result is false); HELP_QUIT closes the window, if
// any (true). Any other command does nothing and returns false.

#include <QPointer>

#include "platform/application.h"
#include "platform/help_window.h"

namespace platform {

class HelpWindowEngine : public HelpEngine {
public:
    HelpWindowEngine() = default;
    // Closes the help window. Destroy the engine before the application object.
    ~HelpWindowEngine() override;
    HelpWindowEngine(const HelpWindowEngine&) = delete;
    HelpWindowEngine& operator=(const HelpWindowEngine&) = delete;

    bool command(QWidget* owner, const QByteArray& file, int command, long data) override;

    // The help window while it is open, or nullptr.
    HelpWindow* window() const;

private:
    bool showContents(QWidget* owner, const QByteArray& file);
    bool quit();

    QPointer<HelpWindow> window_;
};

}  // namespace platform
