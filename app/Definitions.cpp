#include "app/Definitions.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/AppState.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/io/Resources.h"

namespace lg {

namespace {

constexpr const char* kFile = "dictionary/definitions";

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
    auto text = resources_.LoadText(kFile);
    if (!text) {
        log_.error(std::string("Definitions ") + (resources_.dataDir() / kFile).string() + ".txt: not found; the word cards show no glosses");
        failed_ = true;
        return false;
    }
    text_ = std::move(*text);
    std::string_view previous;
    int number = 0;
    for (std::size_t from = 0; from < text_.size();) {
        std::size_t end = text_.find('\n', from);
        if (end == std::string::npos) end = text_.size();
        ++number;
        const std::string_view line(text_.data() + from, end - from);
        if (!line.empty() && line[0] != '#') {
            const std::string_view word = line.substr(0, line.find('\t'));
            // A line out of order or without its four fields: the file is damaged.
            if (word.size() == line.size() || std::count(line.begin(), line.end(), '\t') != 3 || word <= previous) {
                log_.error(std::string("Definitions ") + (resources_.dataDir() / kFile).string() + ".txt:" + std::to_string(number) +
                           ": not a definition line in order; the word cards show no glosses");
                text_.clear();
                lines_.clear();
                failed_ = true;
                return false;
            }
            previous = word;
            lines_.push_back(from);
        }
        from = end + 1;
    }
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
