#include "companion/arguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using companion::ArgumentProblem;
using companion::checkArguments;

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    ArgumentProblem problem;
    int level;
};

// Names the case in test listings, rather than dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ArgumentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ArgumentsTest, AcceptsExactlyOneDigitFromThreeToSix) {
    const Case& c = GetParam();
    const companion::ArgumentCheck check = checkArguments(c.arguments);
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(check.ok(), c.problem == ArgumentProblem::kNone);
    EXPECT_EQ(check.level, c.level);
    if (check.ok()) {
        EXPECT_TRUE(check.message.empty());
    } else {
        // Every refusal says what is expected, with an example.
        EXPECT_NE(check.message.find("un chiffre de 3 à 6"), std::string::npos) << check.message;
        EXPECT_NE(check.message.find("SOLKAVRO.EXE 5"), std::string::npos) << check.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentsTest,
    ::testing::Values(Case{"none", {}, ArgumentProblem::kMissing, 0},
                      Case{"two", {"2"}, ArgumentProblem::kNotALevel, 0},
                      Case{"seven", {"7"}, ArgumentProblem::kNotALevel, 0},
                      Case{"zero", {"0"}, ArgumentProblem::kNotALevel, 0},
                      Case{"two_digits", {"34"}, ArgumentProblem::kNotALevel, 0},
                      Case{"letter", {"x"}, ArgumentProblem::kNotALevel, 0},
                      Case{"blank_inside", {"3 4"}, ArgumentProblem::kNotALevel, 0},
                      Case{"two_arguments", {"3", "4"}, ArgumentProblem::kTooMany, 0},
                      Case{"same_twice", {"5", "5"}, ArgumentProblem::kTooMany, 0},
                      Case{"empty", {""}, ArgumentProblem::kNotALevel, 0},
                      Case{"leading_blank", {" 5"}, ArgumentProblem::kNotALevel, 0},
                      Case{"trailing_blank", {"5 "}, ArgumentProblem::kNotALevel, 0},
                      Case{"leading_zero", {"05"}, ArgumentProblem::kNotALevel, 0},
                      Case{"plus_sign", {"+5"}, ArgumentProblem::kNotALevel, 0},
                      Case{"arabic_indic_five", {"\xD9\xA5"}, ArgumentProblem::kNotALevel, 0},
                      Case{"three", {"3"}, ArgumentProblem::kNone, 3},
                      Case{"four", {"4"}, ArgumentProblem::kNone, 4},
                      Case{"five", {"5"}, ArgumentProblem::kNone, 5},
                      Case{"six", {"6"}, ArgumentProblem::kNone, 6}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ArgumentsMessage, TellsWhatWentWrong) {
    EXPECT_NE(checkArguments({}).message.find("Il manque le nombre de disques"), std::string::npos);
    EXPECT_NE(checkArguments({"3", "4", "5"}).message.find("Trop d'arguments : 3"),
              std::string::npos);
    EXPECT_NE(checkArguments({"34"}).message.find("« 34 » n'est pas un nombre de disques valable"),
              std::string::npos);
    EXPECT_NE(checkArguments({"3 4"}).message.find("« 3 4 »"), std::string::npos);
    EXPECT_NE(checkArguments({""}).message.find("vide"), std::string::npos);
}

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool isUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80                 ? 1
                        : c >= 0xC2 && c <= 0xDF ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size()) return false;
        unsigned cp = n == 1 ? c : c & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

TEST(ArgumentsMessage, ShowsAnOddArgumentSafely) {
    struct Odd {
        const char* why;
        std::string argument;
        std::string shown;
    };
    const std::vector<Odd> cases = {
        {"control characters", std::string("a\nb\x1B[2Jc\x7F", 9),
         "« a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD[2Jc\xEF\xBF\xBD »"},
        {"invalid byte", "5\xFF", "« 5\xEF\xBF\xBD »"},
        {"cut sequence", "\xC3", "« \xEF\xBF\xBD »"},
        {"overlong slash", "\xC0\xAF", "« \xEF\xBF\xBD\xEF\xBF\xBD »"},
        {"surrogate", "\xED\xA0\x80", "« \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD »"},
        {"accented letters kept", "trois\xC3\xA9", "« trois\xC3\xA9 »"},
        {"long argument cut", "abcdefghijklmnopqrstuvwxyz", "« abcdefghijklmnop\xE2\x80\xA6 »"},
        {"sixteen characters kept whole", "abcdefghijklmnop", "« abcdefghijklmnop »"},
    };
    for (const Odd& c : cases) {
        const std::string message = checkArguments({c.argument}).message;
        EXPECT_TRUE(isUtf8(message)) << c.why;
        EXPECT_NE(message.find(c.shown), std::string::npos) << c.why << ": " << message;
    }
}

}  // namespace
