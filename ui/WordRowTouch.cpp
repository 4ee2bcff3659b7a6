/*
 * Opens the last found word's card when the word row is touched, provided points and text are
 * still showing there.
 */
#include "ui/WordRowTouch.h"

#include "progress/ProgressState.h"
#include "ui/WordFeedback.h"
#include "ui/WordPanels.h"

namespace lg {

bool WordRowTouch::open() const {
    return feedback && panels && feedback->wordPoints() > 0 && !feedback->text().empty() && !progressState().words.found.empty();
}

void WordRowTouch::OnMouseUpAsButton() {
    if (open()) panels->showCard(progressState().words.found.back().word);
}

}  // namespace lg
