#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The words of a dictionary whose database is still being built from its word list, answering
// exactly as the finished database will through WordLookup, so a level can start before the file
// is written and no word is judged otherwise meanwhile:
//   - a pattern of letters only is the word itself, in upper case;
//   - a pattern that starts with a letter and has "_" (any one letter) in it answers the first
//     match in the alphabet (the look-up index's order);
//   - a pattern that starts with "_" answers the first match in the table's order (the list's
//     order within its length, as the build inserts it);
//   - anything but letters and "_" matches nothing (the list holds letters a to z only).
// The words stay where the build holds them: lower case, by length, in the list's order.
class WordListAnswers {
public:
    using ByLength = std::vector<std::vector<std::string_view>>;
    // `alphabetical`, by length: whether those words are in the alphabet's order (a build works
    // it out as it reads the lines).
    WordListAnswers(const ByLength& words, std::vector<bool> alphabetical);

    [[nodiscard]] std::optional<std::string> match(std::string_view pattern) const;
    // Every word in upper case, longest first, from the `from`th on, until `each` returns false
    // (the order of WordLookup::forEachWord).
    void forEachWord(const std::function<bool(std::string_view)>& each, std::size_t from = 0) const;
    [[nodiscard]] std::size_t wordCount() const { return count_; }

private:
    const ByLength& words_;
    std::vector<bool> alphabetical_;  // by length: already in the alphabet's order (a word list usually is)
    std::size_t count_ = 0;
};

}  // namespace lg
