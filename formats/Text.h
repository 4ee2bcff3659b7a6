#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// Text helpers of the game's data formats (level files, word lists).

// Cuts text at every occurrence of the separator and drops the empty pieces.
std::vector<std::string> splitDroppingEmpty(std::string_view text, std::string_view separator);
// The text without white space at either end.
std::string_view trimmed(std::string_view text);
// A decimal integer with optional sign and surrounding white space. False when it is malformed
// or out of range, and then out is left as it was.
bool parseInt(std::string_view text, int& out);
// A decimal number written with a point. False when it is malformed or not finite (nan, inf, a
// value past the float range), and then out is left as it was.
bool parseFloat(std::string_view text, float& out);
// Field i of a cut line as a number, 0 when it is missing or malformed.
int intFieldOr0(const std::vector<std::string>& fields, std::size_t i);
float floatFieldOr0(const std::vector<std::string>& fields, std::size_t i);

}  // namespace lg
