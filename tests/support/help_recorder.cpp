/*
 * Implements the recording help engine: command appends each call's owner, file, command and data
 * to calls and returns answer; count and commands read that log back in call order.
 */
#include "help_recorder.h"

namespace kavro::test {

bool RecordingHelpEngine::command(QWidget* owner, const QByteArray& file, int command, long data) {
    calls.push_back({owner, file, command, data});
    return answer;
}

int RecordingHelpEngine::count(int command) const {
    int n = 0;
    for (const Call& c : calls) n += c.command == command ? 1 : 0;
    return n;
}

std::vector<int> RecordingHelpEngine::commands() const {
    std::vector<int> all;
    for (const Call& c : calls) all.push_back(c.command);
    return all;
}

}  // namespace kavro::test
