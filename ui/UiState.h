#pragma once
#include "engine/core/SessionContext.h"

namespace lg {

class UIController;

// What the panels keep for a whole game: the live panel hub.
struct UiState {
    UIController* controller = nullptr;  // UIController.instance
};

[[nodiscard]] inline UiState& uiState() { return SessionContext::current().get<UiState>(); }

}  // namespace lg
