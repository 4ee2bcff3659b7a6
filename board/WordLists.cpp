/*
 * Turns the word-list files into entries and keeps the results in the board state. A file's text
 * is loaded, checked for faults and cut into entries; gameWordLists gathers the lists once, and
 * gameCommonWords builds its upper-case set from them. A missing or damaged file is logged and
 * becomes an empty list, so callers need no error path of their own.
 */
#include "board/WordLists.h"

#include <algorithm>
#include <cctype>

#include "board/BestWord.h"
#include "board/GameUtils.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {

// Calls `each` with every entry of a list (a line between CR LFs, not empty, without the
// characters no word has) until it returns false.
template <class Each>
void forEachEntry(std::string_view text, Each each) {
    for (std::size_t start = 0; start < text.size();) {
        // The last entry may lack a CR LF: find then gives npos, which min turns into the text's
        // size. For "cat\r\ndog" the entries are 0 to 3 and 5 to 8, and the next start, 10, ends
        // the loop.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        if (!entry.empty() && !GameUtils::hasSpecialChar(entry) && !each(entry)) return;
        start = end + 2;
    }
}

}  // namespace

std::vector<std::string> wordListEntries(std::string_view text) {
    std::vector<std::string> words;
    forEachEntry(text, [&](std::string_view entry) {
        words.emplace_back(entry);
        return true;
    });
    return words;
}

std::unordered_set<std::string> commonWords(const WordListEntries& lists, std::size_t longest) {
    std::unordered_set<std::string> words;
    for (const auto& list : lists)
        for (const std::string& entry : list) {
            if (entry.size() > longest) continue;
            std::string upper = entry;
            // toupper is undefined for negative values, which a plain char can hold, hence the
            // cast to unsigned char.
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            words.insert(std::move(upper));
        }
    return words;
}

std::optional<std::string> wordListFault(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, as do tabs and line ends; the other control characters mark the
        // text as binary.
        if (u == 0 || (u < 0x20 && c != '\r' && c != '\n' && c != '\t'))
            return std::string("holds binary data, not words");
    }
    // One CR LF anywhere is enough to pass, and so is a single line with no line end at all.
    if (text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos)
        return std::string(
            "has lines that end in a line feed alone; a word list needs a carriage return and a line feed "
            "after every word");
    bool holdsAWord = false;
    forEachEntry(text, [&](std::string_view) {
        holdsAWord = true;
        return false;  // one is enough
    });
    // Entries skipped by forEachEntry do not count, so a text of blank lines alone is a fault too.
    if (!holdsAWord) return std::string("holds no words");
    return std::nullopt;
}

std::optional<std::string> readWordListText(Engine& engine, int length) {
    const std::string path = "Words/" + std::to_string(length);
    auto text = engine.resources().LoadText(path);
    // Asked once more before the list is left out: the loader reads the file at once, so only a
    // read that failed part way (the file being replaced as it was read) gets a second chance.
    if (!text) text = engine.resources().LoadText(path);
    if (!text) {
        engine.log().error("Word list " + path + ".txt: not found in " + engine.resources().dataDir().string() + "; playing on without it");
        return std::nullopt;
    }
    if (const auto fault = wordListFault(*text)) {
        engine.log().error("Word list " + engine.resources().find(path, "txt").value_or(path + ".txt").string() + ": " + *fault +
                           "; playing on without it");
        return std::nullopt;
    }
    return text;
}

std::vector<std::string> readGameWordList(Engine& engine, int length) {
    const auto text = readWordListText(engine, length);
    return text ? wordListEntries(*text) : std::vector<std::string>{};
}

std::shared_ptr<const WordListEntries> gameWordLists(Engine& engine) {
    BoardState& state = boardState();
    if (!state.wordLists) {
        auto lists = std::make_shared<WordListEntries>();
        // An unreadable list still takes its place as an empty one, so the position keeps telling
        // the length: index 0 is length 3, index 4 is length 7.
        for (int length = kShortestWordList; length <= kLongestWordList; ++length) lists->push_back(readGameWordList(engine, length));
        state.wordLists = std::move(lists);
    }
    return state.wordLists;
}

std::shared_ptr<const WordSet> gameCommonWords(Engine& engine, std::size_t longest) {
    const auto lists = gameWordLists(engine);
    BoardState& state = boardState();
    // The set is made again when the lists or the length limit differ from those it was made with.
    // The lists are compared by pointer, not by content, so putting a new object in wordLists is
    // what makes the set stale.
    if (!state.commonWords || state.commonWordsFrom != lists || state.commonWordsLongest != longest) {
        state.commonWords = std::make_shared<const WordSet>(commonWords(*lists, longest));
        state.commonWordsFrom = lists;
        state.commonWordsLongest = longest;
    }
    return state.commonWords;
}

}  // namespace lg
