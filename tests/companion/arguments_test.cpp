/*
 * Checks companion::checkArguments against a table of argument lists, each with the problem it
 * should find and the level it should accept, and then checks the French message that goes with
 * each refusal. One parameterised suite runs a Case per row. The message tests look for fixed
 * phrases, for well-formed UTF-8, and for unshowable parts of the quoted argument turned into
 * U+FFFD, format characters and bidirectional controls included. isUtf8 validates the message
 * bytes; utf8 builds the bytes of one code point to put inside an argument.
 */
#include "companion/arguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include <ostream>
#include <string>
#include <vector>

namespace {

using companion::ArgumentProblem;
using companion::checkArguments;

// One row of the table: the name used in listings and as the instance name, the arguments as the
// program would get them, the problem expected, and the level expected, which is 0 on every
// refused row.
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

// For each row, ok() must be true exactly when the expected problem is kNone, and the level must
// match: 3 to 6 on accepted rows, 0 on refused ones.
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

// The rows cover both sides of the range (0, 2 and 7), two digits, blanks around or inside, a
// sign, a leading zero, a non-ASCII digit, an empty argument, and two arguments, even equal ones.
// The lambda names each instance after its row, so every name must be unique and made only of
// letters, digits and underscores.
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

// Each problem has its own wording: the missing number, the count of arguments given (3 here), the
// argument quoted in guillemets, and "vide" for an empty one.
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
    // Walks the string one encoded sequence at a time; i always points at a lead byte.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length. 0xC0 and 0xC1 could only begin overlong two-byte forms,
        // and 0xF5 upward would go past U+10FFFF, so they give 0 like a bare continuation byte
        // (0x80 to 0xBF).
        std::size_t n = c < 0x80                 ? 1
                        : c >= 0xC2 && c <= 0xDF ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // Keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F keeps five bits for two bytes, 0x0F
        // four for three, 0x07 three for four.
        unsigned cp = n == 1 ? c : c & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            // Each following byte must be of the form 10xxxxxx; its low six bits are shifted in.
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Refuses overlong three- and four-byte forms, values past U+10FFFF and surrogates;
        // two-byte overlongs were already refused by the lead-byte range. ED A0 80 decodes to
        // 0xD800 and fails here.
        if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Each message must stay valid UTF-8 and must quote the argument in guillemets with each
// unshowable part replaced. The expected strings fix the count of replacements: one per control
// character, one per invalid or cut byte, and one per byte of an overlong or surrogate sequence.
TEST(ArgumentsMessage, ShowsAnOddArgumentSafely) {
    struct Odd {
        const char* why;
        std::string argument;
        std::string shown;
    };
    // The last two cases set the cut: sixteen characters are shown whole, and a longer argument
    // keeps its first sixteen followed by one mark.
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
    // One argument per case, so only the quoting of the argument is tested, not the argument
    // count.
    for (const Odd& c : cases) {
        const std::string message = checkArguments({c.argument}).message;
        EXPECT_TRUE(isUtf8(message)) << c.why;
        EXPECT_NE(message.find(c.shown), std::string::npos) << c.why << ": " << message;
    }
}

// The UTF-8 bytes of one code point.
std::string utf8(std::uint32_t cp) {
    // Encodes by range: below 0x80 one byte, below 0x800 two, below 0x10000 three, else four.
    // 0x200B gives E2 80 8B.
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Each range of format characters (general category Cf, Unicode 15) and,
// where there is one, the code point just outside each end, which is shown.
struct FormatRange {
    // Both bounds are inclusive; a single code point has first equal to last.
    std::uint32_t first;
    std::uint32_t last;
};
// The ranges are in ascending order and do not overlap.
constexpr FormatRange kFormatRanges[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Each code point goes between "a" and "b", so exactly one replacement must stand in its place and
// the letters around it must be kept.
TEST(ArgumentsMessage, FormatCharactersAreShownAsTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    for (const FormatRange& r : kFormatRanges) {
        // Both ends and the midpoint. For {0x2066, 0x206F} the midpoint is 0x2066 + 9 / 2 =
        // 0x206A; for a single point all three are the same.
        for (const std::uint32_t cp : {r.first, r.last, r.first + (r.last - r.first) / 2}) {
            EXPECT_TRUE(companion::isFormatCharacter(cp)) << std::hex << cp;
            const std::string message = checkArguments({"a" + utf8(cp) + "b"}).message;
            EXPECT_NE(message.find("« a" + replacement + "b »"), std::string::npos)
                << std::hex << cp << ": " << message;
        }
        // The neighbours are ordinary characters (or unassigned) and are shown as they are.
        for (const std::uint32_t cp : {r.first - 1, r.last + 1}) {
            // A neighbour that lies in another range is a format character itself, so it is not
            // tested here as an ordinary one.
            bool inAnother = false;
            for (const FormatRange& other : kFormatRanges)
                inAnother = inAnother || (cp >= other.first && cp <= other.last);
            // Below 0xA0 lie the control characters, which the test above expects to be replaced,
            // so they are not neighbours to show as they are.
            if (inAnother || cp < 0xA0) continue;
            EXPECT_FALSE(companion::isFormatCharacter(cp)) << std::hex << cp;
            const std::string message = checkArguments({"a" + utf8(cp) + "b"}).message;
            EXPECT_NE(message.find("« a" + utf8(cp) + "b »"), std::string::npos)
                << std::hex << cp << ": " << message;
        }
    }
}

TEST(ArgumentsMessage, ARightToLeftOverrideCannotReverseTheMessage) {
    // U+202E would show "5exe.gnp" as "5gnp.exe" and turn the rest of the
    // line, the closing quotation mark included, right to left.
    const std::string message = checkArguments({"5\xE2\x80\xAE"
                                                "exe.gnp"})
                                    .message;
    EXPECT_NE(message.find("« 5\xEF\xBF\xBD"
                           "exe.gnp »"),
              std::string::npos)
        << message;
    // The override's bytes must be gone from the whole message, not only from inside the quotation
    // marks.
    EXPECT_EQ(message.find("\xE2\x80\xAE"), std::string::npos);
    // Isolates and marks too, and a byte-order mark in the middle.
    for (const char* bidi :
         {"\xE2\x81\xA6", "\xE2\x81\xA9", "\xE2\x80\x8F", "\xD8\x9C", "\xEF\xBB\xBF"}) {
        // Each control between "x" and "y" must leave exactly one replacement and nothing else.
        const std::string shown = checkArguments({std::string("x") + bidi + "y"}).message;
        EXPECT_NE(shown.find("« x\xEF\xBF\xBDy »"), std::string::npos) << shown;
    }
}

}  // namespace
