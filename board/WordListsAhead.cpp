/*
 * Reads the word lists over several frames into a private collection and publishes it only when
 * complete, so readers of the board state do not see a partial set.
 */
#include "board/WordListsAhead.h"

#include "board/BoardState.h"
#include "board/WordLists.h"

namespace lg {

void WordListsAhead::Start() { StartCoroutine(readAhead()); }

Routine WordListsAhead::readAhead() {
    for (int frame = 0; frame < kFramesFirst; ++frame) co_await NextFrame{};
    auto lists = std::make_shared<WordListEntries>();
    for (int length = kShortestWordList; length <= kLongestWordList; ++length) {
        if (boardState().wordLists) co_return;  // read meanwhile, or handed over at the start
        lists->push_back(readGameWordList(engine(), length));
        co_await NextFrame{};
    }
    // The last wait may have let others fill it.
    if (!boardState().wordLists) boardState().wordLists = std::move(lists);
}

}  // namespace lg
