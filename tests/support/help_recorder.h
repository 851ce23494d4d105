#pragma once
// A help engine that takes the help commands and keeps them, in order.

#include <QByteArray>
#include <vector>

#include "platform/application.h"

class QWidget;

namespace kavro::test {

class RecordingHelpEngine : public platform::HelpEngine {
public:
    struct Call {
        QWidget* owner = nullptr;
        QByteArray file;
        int command = 0;
        long data = 0;
    };

    bool command(QWidget* owner, const QByteArray& file, int command, long data) override;
    // How many calls carried this command.
    int count(int command) const;
    // The commands of the calls, in order.
    std::vector<int> commands() const;

    std::vector<Call> calls;
    // What every command answers.
    bool answer = true;
};

}  // namespace kavro::test
