#pragma once
#include <string>

namespace lg {

// What the dictionary made of the word being spelled.
struct WordVerdict {
    enum class Kind {
        Accepted,
        TooShort,
        NotAWord
    };
    Kind kind = Kind::TooShort;
    std::string word;  // the word as the dictionary matched it, a question mark read as its letter
    [[nodiscard]] bool accepted() const { return kind == Kind::Accepted; }
};

}  // namespace lg
