#include "companion/arguments.h"

#include <cstdint>
#include <utility>

namespace companion {

namespace {

constexpr const char* kUsage =
    "Lancez SOLKAVRO.EXE avec un seul argument, le nombre de disques : "
    "un chiffre de 3 à 6 (par exemple « SOLKAVRO.EXE 5 »).";

// An argument is shown back to the user at most this many characters long.
constexpr int kShownCharacters = 16;

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr const char* kEllipsis = "\xE2\x80\xA6";     // U+2026

bool isControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// The format characters (general category Cf, Unicode 15): invisible, and
// some of them (the bidirectional marks, embeddings, overrides and
// isolates) reorder the text that follows them, in the warning box as in a
// terminal.
constexpr std::uint32_t kFormatRanges[][2] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Length of the well-formed UTF-8 sequence at `pos` and its code point, or 0
// when the bytes there are not one.
std::size_t decode(const std::string& s, std::size_t pos, std::uint32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        return 0;
    }
    if (s.size() - pos < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF) return 0;
    return length;
}

// The argument as it may be shown inside the message: valid UTF-8, no
// control or format characters (they would break, hide or reorder the
// text), and short.
std::string shown(const std::string& argument) {
    std::string out;
    int characters = 0;
    std::size_t pos = 0;
    while (pos < argument.size()) {
        if (characters == kShownCharacters) {
            out += kEllipsis;
            break;
        }
        std::uint32_t cp = 0;
        const std::size_t length = decode(argument, pos, cp);
        if (length == 0 || isControl(cp) || isFormatCharacter(cp)) {
            out += kReplacement;
            pos += length == 0 ? 1 : length;
        } else {
            out.append(argument, pos, length);
            pos += length;
        }
        ++characters;
    }
    return out;
}

bool isLevelDigit(const std::string& argument) {
    return argument.size() == 1 && argument[0] >= '0' + kMinLevel && argument[0] <= '0' + kMaxLevel;
}

ArgumentCheck refused(ArgumentProblem problem, std::string what) {
    return ArgumentCheck{0, problem, std::move(what) + "\n\n" + kUsage};
}

}  // namespace

bool isFormatCharacter(std::uint32_t cp) {
    for (const auto& range : kFormatRanges)
        if (cp >= range[0] && cp <= range[1]) return true;
    return false;
}

ArgumentCheck checkArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return refused(ArgumentProblem::kMissing, "Il manque le nombre de disques.");
    if (arguments.size() > 1)
        return refused(
            ArgumentProblem::kTooMany,
            "Trop d'arguments : " + std::to_string(arguments.size()) + " au lieu d'un seul.");
    const std::string& argument = arguments.front();
    if (argument.empty())
        return refused(ArgumentProblem::kNotALevel, "Le nombre de disques donné est vide.");
    if (!isLevelDigit(argument))
        return refused(ArgumentProblem::kNotALevel,
                       "« " + shown(argument) + " » n'est pas un nombre de disques valable.");
    return ArgumentCheck{argument[0] - '0', ArgumentProblem::kNone, {}};
}

}  // namespace companion
