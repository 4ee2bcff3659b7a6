#include "app/Definitions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "app/AppState.h"
#include "engine/io/Log.h"
#include "engine/io/RecordedText.h"
#include "engine/runtime/Engine.h"
#include "engine/io/Resources.h"

namespace lg {

namespace {

constexpr const char* kFile = "dictionary/definitions";
// The longest gloss a card shows, in bytes: twice what the maker writes, and about all the card
// holds at its smallest text. A longer one (a damaged or hand-made file) is cut when it is read.
constexpr std::size_t kLongestGloss = 300;
constexpr const char kEllipsis[] = "…";

// Line ends as written on either system: a carriage return before a line feed (or at the very
// end) is dropped.
void dropCarriageReturns(std::string& text) {
    if (text.find('\r') == std::string::npos) return;
    std::size_t write = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || (i + 1 < text.size() && text[i + 1] != '\n')) text[write++] = text[i];
    text.resize(write);
}

// How many bytes of a gloss its card shows, an ellipsis included when it is cut: the whole gloss
// when it is short enough, else its beginning up to a blank (or, with none near, a whole
// character) with the ellipsis after it, within kLongestGloss.
std::size_t shortenedLength(std::string_view gloss) {
    if (gloss.size() <= kLongestGloss) return gloss.size();
    const std::size_t room = kLongestGloss - std::string_view(kEllipsis).size();
    std::size_t cut = gloss.rfind(' ', room);
    if (cut == std::string_view::npos || cut < room / 2) {
        cut = room;
        while (cut > 0 && (static_cast<unsigned char>(gloss[cut]) & 0xC0) == 0x80) --cut;
    }
    while (cut > 0 && (gloss[cut - 1] == ' ' || gloss[cut - 1] == ',' || gloss[cut - 1] == ';')) --cut;
    return cut + std::string_view(kEllipsis).size();
}

std::string_view field(std::string_view line, int index) {
    for (int i = 0; i < index; ++i) {
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

std::string_view partNamed(std::string_view letter) {
    if (letter == "n") return "noun";
    if (letter == "v") return "verb";
    if (letter == "a") return "adjective";
    if (letter == "r") return "adverb";
    return {};
}

}  // namespace

std::string WordCard::formLine() const { return base.empty() || status != Status::Defined ? std::string() : "a form of " + base; }

std::string WordCard::glossLine() const {
    switch (status) {
    case Status::Defined: return gloss;
    case Status::Coming: return "The definitions are on their way…";
    case Status::NoGloss:
    case Status::Missing: break;
    }
    return "A valid word";
}

Definitions::Definitions(const Resources& resources, Log& log) : resources_(resources), log_(log) {}

Definitions& Definitions::of(Engine& engine) {
    auto& kept = appState().definitions;
    if (!kept) kept = std::make_shared<Definitions>(engine.resources(), engine.log());
    return *kept;
}

bool Definitions::load() {
    if (loaded_) return true;
    if (failed_) return false;
    if (const auto coming = resources_.coming(kFile, "txt")) {
        if (DataArrivals* arrivals = resources_.arrivals()) arrivals->want(coming->string());
        return false;  // asked again at the next look-up
    }
    const auto file = resources_.find(kFile, "txt");
    auto text = file ? readFile(*file) : std::nullopt;
    if (!text) {
        std::string where = resources_.dataDir().string();
        if (!resources_.baseDir().empty()) where += " nor in " + resources_.baseDir().string();
        log_.error("Definitions " + (file ? file->string() + ": cannot be read" : std::string(kFile) + ".txt: not found in " + where) +
                   "; the word cards show no glosses");
        failed_ = true;
        return false;
    }
    const std::string name = file->string();
    const auto refuse = [&](const std::string& why, int line = 0) {
        log_.error("Definitions " + name + (line ? ":" + std::to_string(line) : "") + ": " + why + "; the word cards show no glosses");
        text_.clear();
        lines_.clear();
        failed_ = true;
        return false;
    };
    text_ = std::move(*text);
    dropCarriageReturns(text_);
    if (text_.empty()) return refuse("the file is empty");

    // The maker's first line records the rest: a copy cut short keeps its whole lines (the words
    // after them show no gloss), any other change leaves the cards without glosses.
    const RecordCheck check = checkRecord(text_);
    std::size_t end = text_.size();
    const auto bytes = [](std::uintmax_t n) { return std::to_string(n) + " bytes"; };
    switch (check.outcome) {
    case RecordCheck::Outcome::Whole:
    case RecordCheck::Outcome::NoRecord: break;
    case RecordCheck::Outcome::Damaged: return refuse("damaged (its first line is not a whole record of its contents)");
    case RecordCheck::Outcome::Changed:
        return refuse("damaged (its contents differ from their record: " + bytes(check.found.size) + " where " +
                      bytes(check.recorded.size) + " were written, or other bytes)");
    case RecordCheck::Outcome::CutShort: {
        const std::size_t lastFeed = text_.rfind('\n');
        end = lastFeed == std::string::npos || lastFeed < check.bodyStart ? check.bodyStart : lastFeed + 1;
        break;
    }
    }

    std::size_t write = 0;  // long glosses are cut in place, so the lines after them move up
    std::string_view previous;
    int number = 0;
    for (std::size_t from = 0; from < end;) {
        std::size_t lineEnd = text_.find('\n', from);
        if (lineEnd == std::string::npos || lineEnd > end) lineEnd = end;
        ++number;
        const std::size_t length = lineEnd - from;
        if (write != from) std::memmove(text_.data() + write, text_.data() + from, length);
        std::string_view line(text_.data() + write, length);
        if (!line.empty() && line[0] != '#') {
            const std::string_view word = line.substr(0, line.find('\t'));
            // A line out of order or without its four fields: the file is damaged.
            if (word.size() == line.size() || std::count(line.begin(), line.end(), '\t') != 3 || word <= previous)
                return refuse("not a definition line in order", number);
            const std::size_t glossAt = line.rfind('\t') + 1;
            if (const std::size_t kept = shortenedLength(line.substr(glossAt)); kept < length - glossAt) {
                log_.warning("Definitions " + name + ":" + std::to_string(number) + ": a gloss of " + bytes(length - glossAt) +
                             "; its card shows the first " + bytes(kept - std::string_view(kEllipsis).size()));
                std::memcpy(text_.data() + write + glossAt + kept - std::string_view(kEllipsis).size(), kEllipsis,
                            std::string_view(kEllipsis).size());
                line = line.substr(0, glossAt + kept);
            }
            previous = word;
            lines_.push_back(write);
        }
        write += line.size();
        if (lineEnd < end) text_[write++] = '\n';
        from = lineEnd + 1;
    }
    text_.resize(write);
    const bool cutShort = check.outcome == RecordCheck::Outcome::CutShort;
    const std::string cut = "cut short (" + bytes(check.found.size) + " of the " + bytes(check.recorded.size) + " recorded)";
    if (lines_.empty()) return refuse(cutShort ? cut + " before its first definition" : "it holds no definition lines");
    if (check.outcome == RecordCheck::Outcome::NoRecord)
        log_.warning("Definitions " + name + ": no record of its contents (not made by definition_maker); read as it stands");
    if (cutShort)
        log_.error("Definitions " + name + ": " + cut + "; the words after " + std::string(previous) + " (its line " +
                   std::to_string(number) + ") show no gloss");
    loaded_ = true;
    return true;
}

std::optional<std::string_view> Definitions::lineOf(std::string_view word) const {
    const auto wordAt = [&](std::size_t start) {
        const std::string_view rest(text_.data() + start, text_.size() - start);
        return rest.substr(0, rest.find('\t'));
    };
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), word, [&](std::size_t start, std::string_view w) { return wordAt(start) < w; });
    if (it == lines_.end() || wordAt(*it) != word) return std::nullopt;
    const std::string_view rest(text_.data() + *it, text_.size() - *it);
    return rest.substr(0, rest.find('\n'));
}

WordCard Definitions::lookUp(std::string_view asked) {
    WordCard card;
    card.word.reserve(asked.size());
    for (char c : asked) card.word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!load()) {
        card.status = failed_ ? WordCard::Status::Missing : WordCard::Status::Coming;
        return card;
    }
    const auto line = lineOf(card.word);
    if (!line) return card;  // a valid word with no definition
    card.base = std::string(field(*line, 1));
    card.partOfSpeech = std::string(partNamed(field(*line, 2)));
    card.gloss = std::string(field(*line, 3));
    if (card.gloss.empty() && !card.base.empty())
        if (const auto baseLine = lineOf(card.base)) card.gloss = std::string(field(*baseLine, 3));
    card.status = card.gloss.empty() ? WordCard::Status::NoGloss : WordCard::Status::Defined;
    if (card.status == WordCard::Status::NoGloss) card.partOfSpeech.clear();
    return card;
}

}  // namespace lg
