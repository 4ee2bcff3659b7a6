#pragma once
#include <filesystem>
#include <istream>
#include <string>

namespace lg {

// The dictionary database made from its word list (one word of letters a to z a line, a
// carriage return before the line feed allowed): the entries table, the look-up index and the
// planner's statistics, written to `out` (a new file). Returns how many words it holds; throws
// std::runtime_error naming SOURCE:LINE for a line that is not a word, sql::Error when the file
// cannot be written.
int buildDictionary(std::istream& words, const std::string& source, const std::filesystem::path& out);

}  // namespace lg
