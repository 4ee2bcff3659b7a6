#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "board/BoardState.h"

namespace lg {

class Engine;
class WordSet;

// The five word lists Words/3..7.txt, read and checked in one place: the shared list of the
// board's supply and the daily puzzle's placed words both come from here, so a damaged list is
// left out of both alike.

// What is wrong with a word-list file's text, if anything: no words, binary data, or lines that
// end in a line feed alone (the whole file would be one entry).
std::optional<std::string> wordListFault(std::string_view text);

// The accepted entries of a word-list file: cut at CR LF, empty entries dropped, entries with a
// special character skipped.
std::vector<std::string> wordListEntries(std::string_view text);

// The text of Words/<length>.txt (asked for once more when the first read finds nothing), or
// nothing when it is missing or damaged: a log line names the file and the fault, and the game
// plays on without that list.
std::optional<std::string> readWordListText(Engine& engine, int length);

// The lists' lengths: Words/3.txt to Words/7.txt.
inline constexpr int kShortestWordList = 3, kLongestWordList = 7;

// The entries of Words/<length>.txt as the game takes them: none when it is missing or damaged
// (and said, as above).
std::vector<std::string> readGameWordList(Engine& engine, int length);

// The entries of the five lists, by length from 3: as this game read them, or as they were handed
// over at its start; read now (and kept for the game) when nothing has read them yet.
std::shared_ptr<const WordListEntries> gameWordLists(Engine& engine);

// The common words: the lists' entries of up to `longest` letters, in upper case.
std::unordered_set<std::string> commonWords(const WordListEntries& lists, std::size_t longest);
// The same of the game's lists, made once and kept for the game, ready for the searches.
std::shared_ptr<const WordSet> gameCommonWords(Engine& engine, std::size_t longest);

}  // namespace lg
