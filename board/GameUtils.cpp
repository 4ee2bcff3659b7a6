/*
 * Answers small text questions for the board: whether a text holds a special character, whether it
 * reads as a number, and which key stores a level's stars.
 */
#include "board/GameUtils.h"

#include "formats/PlayerData.h"
#include "formats/Text.h"

namespace lg {

namespace {

// The special characters, as UTF-8 sequences: the single-byte ones and » « £ § €.
constexpr std::string_view kSingleByteSpecials = "\\|!#$%&/()=?@{}.-;'<>_,";
constexpr std::string_view kMultiByteSpecials[] = {"\xC2\xBB", "\xC2\xAB", "\xC2\xA3", "\xC2\xA7", "\xE2\x82\xAC"};

}  // namespace

bool GameUtils::hasSpecialChar(std::string_view input) {
    if (input.find_first_of(kSingleByteSpecials) != std::string_view::npos) return true;
    // These are searched as whole sequences because find_first_of compares single bytes, and the
    // lead byte C2 also begins many harmless characters.
    for (std::string_view special : kMultiByteSpecials)
        if (input.find(special) != std::string_view::npos) return true;
    return false;
}

bool GameUtils::isNumeric(std::string_view value) {
    float unused = 0;
    return parseFloat(value, unused);
}

std::string GameUtils::GetLevelKey(int number) { return keys::levelStars(number); }

}  // namespace lg
