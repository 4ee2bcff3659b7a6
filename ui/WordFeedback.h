#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

class Camera;
class Label;
struct PowerKind;
struct Sprite;

// What the board shows in answer to a word, drawn over the game and never in its way: nothing of
// it takes a touch, and none of it holds up the refill or the level end.
//   a refused word: its tiles shake for 0.3 s and flash red as they clear; the word row is left
//   empty (a refused word is answered without words);
//   an accepted word: copies of its tiles pop and fly to the score while the refill runs, "+N"
//   floats up from the word row, and a word of 5 letters or more gets a word of praise that grows
//   with its length;
//   a power fired: a beam along its row or column, a burst over its block or cross;
//   a star marker lit: it bursts.
class WordFeedback : public Behaviour {
public:
    LG_COMPONENT(WordFeedback)

    // Set when the game scene is built.
    Label* line = nullptr;              // the praise, on the word row
    Label* points = nullptr;            // "+N", floating up from the word row
    GameObject* scoreTarget = nullptr;  // the score's label: where the letters fly
    const Sprite* glow = nullptr;       // a soft white shape for beams and bursts
    const Sprite* ring = nullptr;       // a ring for a star's burst

    // Why a word was refused: kept for the game's state, never shown.
    enum class Refusal {
        None,
        NotAWord,
        TooShort
    };
    static const char* refusalName(Refusal r);
    // The praise of an accepted word of that many letters (none below 5).
    static std::string praiseFor(std::size_t letters);

    struct Letter {
        Vec3 at;  // the tile's world position
        const Sprite* sprite = nullptr;
    };
    void refused(const std::vector<GameObject*>& tiles, Refusal why);
    void accepted(const std::vector<Letter>& letters, int wordPoints, std::size_t wordLength);
    // A power's area in world units: its centre and size (a row is one cell high, and so on).
    void powerFired(Vec2 centre, Vec2 size, const PowerKind& power);
    void starLit(GameObject& marker);

    // What the word row says now (empty: nothing), and for how many frames the answer has stood.
    [[nodiscard]] const std::string& text() const { return text_; }
    // The refusal being answered now (None once its moment has passed, or after an accepted word).
    [[nodiscard]] Refusal refusal() const { return refusal_; }
    [[nodiscard]] int age() const { return age_; }
    [[nodiscard]] int wordPoints() const { return points_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Shake {
        GameObject* tile;
        Vec3 rest;
        GameObject* flash;  // the red over it (null without the glow shape)
    };
    struct Flight {
        GameObject* object;
        Vec3 from;
        double t;  // seconds since it began (below 0: still waiting its turn)
    };
    struct Flash {
        GameObject* object;
        Vec2 size;   // world units, at its largest
        bool grows;  // a burst grows from the centre; a beam sweeps out along its line
        double t;
    };
    struct Burst {
        GameObject* lit;  // the marker's lit star
        GameObject* ring;
        double t;
    };
    void say(std::string text, float fontSize);
    void stopShaking();
    // One frame of each answer's animation, in this order (the points read the row's text).
    void animateWordRow(double dt, bool still);
    void animateShake(double dt, bool still);
    void animateLetters(double dt, bool still);
    void animateFlashes(double dt, bool still);
    void animateBursts(double dt, bool still);
    [[nodiscard]] Vec3 scoreInWorld() const;

    std::string text_;
    Refusal refusal_ = Refusal::None;
    int age_ = 0;
    int points_ = 0;
    double shown_ = 0;  // seconds since the text came
    std::vector<Shake> shaking_;
    double shakeTime_ = 0;
    std::vector<Flight> flights_;
    std::vector<Flash> flashes_;
    std::vector<Burst> bursts_;
};

}  // namespace lg
