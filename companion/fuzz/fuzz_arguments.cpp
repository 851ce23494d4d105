// Fuzzes the command-line check. The input is split at its zero bytes into
// arguments (an argument can never hold one), an empty input meaning none.
// Beyond not crashing, the check must accept exactly one argument that is
// one digit from 3 to 6, and every refusal must be a readable message:
// well-formed UTF-8, no control characters but line breaks, no format
// characters, of bounded length.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "companion/arguments.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

bool readable(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80                 ? 1
                              : c >= 0xC2 && c <= 0xDF ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if ((cp < 0x20 && cp != '\n') || (cp >= 0x7F && cp < 0xA0)) return false;
        if (companion::isFormatCharacter(cp)) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size > 0) {
        arguments.emplace_back();
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == 0)
                arguments.emplace_back();
            else
                arguments.back().push_back(static_cast<char>(data[i]));
        }
    }

    const companion::ArgumentCheck check = companion::checkArguments(arguments);

    const bool good = arguments.size() == 1 && arguments[0].size() == 1 && arguments[0][0] >= '3' &&
                      arguments[0][0] <= '6';
    require(check.ok() == good);
    if (good) {
        require(check.level == arguments[0][0] - '0');
        require(check.message.empty());
        return 0;
    }
    require(check.level == 0);
    require((check.problem == companion::ArgumentProblem::kMissing) == arguments.empty());
    require((check.problem == companion::ArgumentProblem::kTooMany) == (arguments.size() > 1));
    require(!check.message.empty());
    require(check.message.size() < 512);
    require(readable(check.message));
    return 0;
}
