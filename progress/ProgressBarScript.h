#pragma once
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "progress/ProgressState.h"
#include "engine/render/Canvas.h"

namespace lg {

// The star bar on "Bar": the score as a fraction of the third threshold, and three star markers
// whose first child (the lit star) shows once the score reaches the marker's threshold.
class ProgressBarScript : public Behaviour {
public:
    LG_COMPONENT(ProgressBarScript)

    Image* slider = nullptr;
    [[nodiscard]] static ProgressBarScript*& Instance() { return progressState().bar; }
    float maxWidth = 1;
    std::array<GameObject*, 3> stars{};
    // The level's three star thresholds, handed over when the level's star line is read.
    std::array<int, 3> thresholds{0, 0, 0};
    // Told just before marker k (0 to 2) lights, so its sound plays first.
    std::function<void(int k)> onStarLit;

    void Start() override;
    void OnDestroy() override;
    void remapReferences(const CloneMap& map) override;

    void UpdateDisplay(float x);
    void PrepareStars();
    void checkStars(int Score);
    void AddValue(float x);
    bool IsFull();
    void ResetBar();

    // Whether marker k (0 to 2) is lit.
    [[nodiscard]] bool isLit(int k) const;

private:
    void light(int k);
};

// The stars a score earns: the same three ranges the markers light by.
[[nodiscard]] int starsFor(int score, const std::array<int, 3>& thresholds);

}  // namespace lg
