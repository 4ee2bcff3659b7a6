#include "formats/Text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace lg {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The whole text, white space around it aside, must be the number. It is read into a value of
// its own, so a refused text never leaves the digits it began with in the caller's variable.
template <class Number>
bool parseWhole(std::string_view text, Number& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    Number value{};
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // An older standard library (the web build's) reads no floating numbers with from_chars: the
    // C library reads them instead, held to the same form (no hexadecimal).
    if constexpr (std::is_floating_point_v<Number>) {
        if (text.find_first_of("xX") != std::string_view::npos) return false;
        const std::string copy(text);
        char* end = nullptr;
        errno = 0;
        value = static_cast<Number>(std::strtod(copy.c_str(), &end));
        if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
        out = value;
        return true;
    } else
#endif
    {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) return false;
        out = value;
        return true;
    }
}

}  // namespace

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

bool parseInt(std::string_view text, int& out) { return parseWhole(text, out); }

bool parseFloat(std::string_view text, float& out) {
    float value = 0;
    if (!parseWhole(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

int intFieldOr0(const std::vector<std::string>& fields, std::size_t i) {
    int value = 0;
    return i < fields.size() && parseInt(fields[i], value) ? value : 0;
}

float floatFieldOr0(const std::vector<std::string>& fields, std::size_t i) {
    float value = 0;
    return i < fields.size() && parseFloat(fields[i], value) ? value : 0.f;
}

}  // namespace lg
