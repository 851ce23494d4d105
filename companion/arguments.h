#pragma once
// The check of the program's command line. The game starts the companion
// with one argument, the number of disks as one digit from 3 to 6; anything
// else is refused with a French message for the user. Standard library
// only, so that the tests and the fuzz target need no Qt.

#include <cstdint>
#include <string>
#include <vector>

namespace companion {

inline constexpr int kMinLevel = 3;
inline constexpr int kMaxLevel = 6;
// The exit code of a run refused for its arguments.
inline constexpr int kExitBadArguments = 2;

enum class ArgumentProblem { kNone, kMissing, kTooMany, kNotALevel };

struct ArgumentCheck {
    // The number of disks, kMinLevel..kMaxLevel, when the arguments are right; else 0.
    int level = 0;
    ArgumentProblem problem = ArgumentProblem::kNone;
    // What to tell the user when they are not (UTF-8, French); empty otherwise.
    std::string message;

    bool ok() const { return problem == ArgumentProblem::kNone; }
};

// `arguments` are the command-line arguments after the program's name, each
// as the system handed it over (any bytes). Exactly one argument made of one
// digit from 3 to 6 is accepted.
ArgumentCheck checkArguments(const std::vector<std::string>& arguments);

// Whether the code point is a format character (general category Cf): an
// argument shown back to the user has each of them, like each control
// character, replaced by U+FFFD.
bool isFormatCharacter(std::uint32_t cp);

}  // namespace companion
