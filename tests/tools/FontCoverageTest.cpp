// The web build draws its text with a cut of the font that holds only the characters listed in
// web/font-glyphs.txt: every character of every text in the game's sources, and of its data's
// texts, must be on that list, or a phone would show an empty box for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Resources.h"

namespace {

namespace fs = std::filesystem;

// Root for both sides of the comparison. The glyph list read from below it becomes a set of code
// points, the sources below it are cut into string literals, and both those literals and the raw
// data files are decoded and looked up in that set.
const fs::path kSource = LG_SOURCE_DIR;

// With a line such as "U+0041..U+0043 ABC", the part before the space is cut at the dots:
// substr(2, 4) gives 0041, and dots + 4 skips the dots and the second two-character prefix to give
// 0043. A line without dots is a range of one.
std::set<char32_t> listed() {
    std::set<char32_t> out;
    // A file that can't be opened yields an empty set, which the size assertion in the test turns
    // into a failure.
    std::ifstream in(kSource / "web" / "font-glyphs.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::string spec = line.substr(0, line.find(' '));
        const auto dots = spec.find("..");
        const char32_t first = static_cast<char32_t>(std::stoul(spec.substr(2, dots == std::string::npos ? std::string::npos : dots - 2), nullptr, 16));
        const char32_t last = dots == std::string::npos ? first : static_cast<char32_t>(std::stoul(spec.substr(dots + 4), nullptr, 16));
        for (char32_t c = first; c <= last; ++c) out.insert(c);
    }
    return out;
}

// For example, U+2603 takes the three-byte branch and becomes E2 98 83.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
    else if (c < 0x10000)
        out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
    else
        out += static_cast<char>(0xF0 | (c >> 18)), out += static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
}

// Expects well-formed UTF-8: the lead byte alone decides how many bytes follow, and nothing is
// validated.
std::vector<char32_t> decodeUtf8(const std::string& bytes) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int extra = b < 0x80 ? 0 : (b < 0xE0 ? 1 : (b < 0xF0 ? 2 : 3));
        char32_t c = extra == 0 ? b : (extra == 1 ? (b & 0x1F) : (extra == 2 ? (b & 0x0F) : (b & 0x07)));
        // E2 98 83 builds up as 0x2, 0x98, 0x2603. The bound on i + k keeps a sequence cut off at
        // the end from reading past the string.
        for (int k = 1; k <= extra && i + k < bytes.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The contents of every string literal of a C++ source, escapes decoded, as UTF-8.
std::vector<std::string> stringLiterals(const std::string& code) {
    std::vector<std::string> out;
    // Each branch leaves i on the last character it consumed, so that ++i resumes just after it.
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Comments are tested before quotes, so a quote or apostrophe inside one opens nothing.
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (code[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1])))) {
            // Skipped so that '"' doesn't open a string; stepping over the escaped character keeps
            // '\'' from ending early.
            for (++i; i < code.size() && code[i] != '\''; ++i)  // a character literal (not a digit separator)
                if (code[i] == '\\') ++i;
        } else if (code[i] == '"' && i > 0 && code[i - 1] == 'R') {
            const auto open = code.find('(', i);
            // The closing mark includes the delimiter: R"x(a)x" ends at )x", and a bare quote
            // inside stays part of the text.
            const std::string end = ")" + code.substr(i + 1, open - i - 1) + "\"";
            const auto close = code.find(end, open);
            out.push_back(code.substr(open + 1, close - open - 1));
            i = close + end.size() - 1;
        } else if (code[i] == '"') {
            std::string text;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] != '\\') {
                    text += code[i];
                    continue;
                }
                const char e = code[++i];
                if (e == 'u' || e == 'U') {
                    const int digits = e == 'u' ? 4 : 8;
                    appendUtf8(text, static_cast<char32_t>(std::stoul(code.substr(i + 1, static_cast<std::size_t>(digits)), nullptr, 16)));
                    i += static_cast<std::size_t>(digits);
                } else if (e == 'x') {
                    std::size_t n = 0;
                    // Added as a raw byte, not a code point, so \xE2\x80\xA6 joins into the single
                    // character U+2026 when decoded later.
                    text += static_cast<char>(std::stoul(code.substr(i + 1, 2), &n, 16));
                    i += n;
                } else if (e == 'n' || e == 't' || e == 'r' || e == '0') {
                    text += ' ';  // no glyph: kept as a blank
                } else {
                    text += e;
                }
            }
            out.push_back(text);
        }
    }
    return out;
}

TEST(FontCoverageTest, EveryTextOfTheGameIsInTheWebBuildsCutOfTheFont) {
    const std::set<char32_t> glyphs = listed();
    // Fatal, because with an empty list every character would be reported as lacking.
    ASSERT_GT(glyphs.size(), 200u) << "the list was read";
    // A set, so a character missing many times in one file is reported once for that file.
    std::set<std::string> lacking;
    auto check = [&](const std::string& text, const std::string& where) {
        for (char32_t c : decodeUtf8(text)) {
            // Control characters cover the line breaks of data files and raw strings. An escaped
            // \n has already become a space, which must be listed.
            if (c < 0x20 || c == 0xFEFF || glyphs.contains(c)) continue;  // a byte order mark is never drawn
            std::string one;
            appendUtf8(one, c);
            lacking.insert(where + ": " + one);
        }
    };
    int literals = 0;
    // The folders are named one by one: texts in a new source folder are checked only once it is
    // added here.
    for (const char* folder : {"ads", "app", "board", "formats", "level", "map", "progress", "scenes", "session", "shell", "ui", "engine"})
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // An unreadable file counts as empty; the minimum number of literals below catches a
            // scan that found too little.
            for (const std::string& s : stringLiterals(lg::readFile(entry.path()).value_or(""))) {
                check(s, fs::relative(entry.path(), kSource).string());
                ++literals;
            }
        }
    EXPECT_GT(literals, 500) << "the sources were read";
    // The data's texts: the levels (their words go on the tiles) and the word lists.
    for (const char* folder : {"data/Levels", "data/Words"})
        for (const auto& entry : fs::directory_iterator(kSource / folder)) check(lg::readFile(entry.path()).value_or(""), fs::relative(entry.path(), kSource).string());
    for (const auto& l : lacking) ADD_FAILURE() << "not in web/font-glyphs.txt: " << l;
}

TEST(FontCoverageTest, TheScannerFindsEscapesAndRawCharactersAndSkipsComments) {
    // Doubled backslashes reach the scanner as escapes to decode, single ones as finished UTF-8
    // bytes, so both spellings are tried.
    const auto found = stringLiterals(
        "// \"\\u2603 in a comment\"\nauto a = \"Tap \\u261D\"; /* \"\xE2\x98\x83\" */ auto b = 'x';\n"
        "auto c = u8\"caf\xC3\xA9\"; auto d = R\"(raw \")\"; auto e = \"\\xE2\\x80\\xA6\";");
    // The two commented strings and 'x' must not count; being fatal, this also guards the indexing
    // below.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], "Tap \xE2\x98\x9D");
    EXPECT_EQ(found[1], "caf\xC3\xA9");
    EXPECT_EQ(found[2], "raw \"");
    EXPECT_EQ(found[3], "\xE2\x80\xA6");
}

}  // namespace
