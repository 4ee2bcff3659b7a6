#include "board/GameUtils.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace lg {

namespace {

// The special characters, as UTF-8 sequences: the single-byte ones and » « £ § €.
constexpr std::string_view kSingleByteSpecials = "\\|!#$%&/()=?@{}.-;'<>_,";
constexpr std::string_view kMultiByteSpecials[] = {"\xC2\xBB", "\xC2\xAB", "\xC2\xA3", "\xC2\xA7", "\xE2\x82\xAC"};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

bool GameUtils::hasSpecialChar(std::string_view input) {
    if (input.find_first_of(kSingleByteSpecials) != std::string_view::npos) return true;
    for (std::string_view special : kMultiByteSpecials)
        if (input.find(special) != std::string_view::npos) return true;
    return false;
}

bool GameUtils::isNumeric(std::string_view value) {
    float unused = 0;
    return parseFloat(value, unused);
}

std::string GameUtils::GetLevelKey(int number) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Level.%03d.StarsCount", number);
    return buffer;
}

std::vector<std::string> splitDroppingEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) pieces.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + separator.size();
    }
    return pieces;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

namespace {

// The whole text, white space around it aside, must be the number.
template <class Number>
bool parseWhole(std::string_view text, Number& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

bool parseInt(std::string_view text, int& out) { return parseWhole(text, out); }

bool parseFloat(std::string_view text, float& out) { return parseWhole(text, out); }

int intFieldOr0(const std::vector<std::string>& fields, std::size_t i) {
    int value = 0;
    return i < fields.size() && parseInt(fields[i], value) ? value : 0;
}

float floatFieldOr0(const std::vector<std::string>& fields, std::size_t i) {
    float value = 0;
    return i < fields.size() && parseFloat(fields[i], value) ? value : 0.f;
}

}  // namespace lg
