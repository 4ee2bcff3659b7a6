/*
 * Answers pattern look-ups and full listings from words grouped by length, returning them in upper
 * case. match() picks the list by the pattern's length, then scans or searches it depending on
 * where the first wildcard stands and whether that list is alphabetical.
 */
#include "app/WordListAnswers.h"

#include <algorithm>

namespace lg {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string upperOf(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// `word` (lower case) against `pattern` (lower case, "_" any one letter).
bool fits(std::string_view word, std::string_view pattern) {
    // The word must be at least as long as the pattern; match() ensures this by using one length's
    // list.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '_' && pattern[i] != word[i]) return false;
    return true;
}

}  // namespace

WordListAnswers::WordListAnswers(const ByLength& words, std::vector<bool> alphabetical)
    : words_(words), alphabetical_(std::move(alphabetical)) {
    // Lengths without a flag are taken as alphabetical.
    alphabetical_.resize(words.size(), true);
    for (const auto& list : words) count_ += list.size();
}

std::optional<std::string> WordListAnswers::match(std::string_view pattern) const {
    std::string low(pattern);
    for (char& c : low) c = lowerAscii(c);
    const bool simple = !low.empty() && std::all_of(low.begin(), low.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
    // No value means either a pattern this cannot handle or one that nothing fits.
    if (!simple || low.size() >= words_.size()) return std::nullopt;
    const auto& words = words_[low.size()];
    const std::size_t wildcard = low.find('_');
    if (wildcard == 0) {
        // The table's order: the first in the list.
        for (std::string_view word : words)
            if (fits(word, low)) return upperOf(word);
        return std::nullopt;
    }
    // Without a wildcard the prefix is the whole pattern. For "ca_e" it is "ca": the search starts
    // at the first word not before "ca" and stops at the first that does not begin with it.
    const std::string_view prefix = std::string_view(low).substr(0, wildcard);
    if (alphabetical_[low.size()]) {
        // The first word from the prefix on in the alphabet is the index's first match.
        auto at = std::lower_bound(words.begin(), words.end(), prefix);
        for (; at != words.end() && at->substr(0, prefix.size()) == prefix; ++at)
            if (fits(*at, low)) return upperOf(*at);
        return std::nullopt;
    }
    // A list out of order: the match that comes first in the alphabet.
    std::optional<std::string_view> first;
    for (std::string_view word : words)
        if (fits(word, low) && (!first || word < *first)) first = word;
    if (!first) return std::nullopt;
    return upperOf(*first);
}

// Goes from the longest words to the shortest, and `from` counts across lengths: with 3 longest
// words, 5 skips them and starts at the third of the next list. The view handed over is valid only
// during the call, since its buffer is reused.
void WordListAnswers::forEachWord(const std::function<bool(std::string_view)>& each, std::size_t from) const {
    std::string upper;
    for (auto words = words_.rbegin(); words != words_.rend(); ++words) {
        if (from >= words->size()) {
            from -= words->size();
            continue;
        }
        for (auto word = words->begin() + static_cast<std::ptrdiff_t>(from); word != words->end(); ++word) {
            upper = upperOf(*word);
            if (!each(upper)) return;
        }
        from = 0;
    }
}

}  // namespace lg
