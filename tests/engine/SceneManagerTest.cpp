// Scene loads: at the end of the frame, in the background with held activation, with notifications.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"

namespace lg {
namespace {

// Runs scene loads on an engine stepped by hand and checks when the active scene changes. Each
// scene's builder creates one object named after it with "Root" added, so Find tells whose objects
// exist. A load asked for between steps takes effect in the next step, unless its activation is
// held back, and every load that happens adds a name to loaded.
constexpr double kFrame = 1.0 / 60.0;

class SceneManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> loaded;  // outlives the engine
    Engine engine{EngineConfig{}};
    void SetUp() override {
        engine.log().setStderr(false);
        // The order of adding gives the positions: Menu 0, MapMenu 1, Game 2.
        for (const char* name : {"Menu", "MapMenu", "Game"})
            engine.scenes().add(name, [name](Engine& e) { e.CreateObject(std::string(name) + "Root"); });
        // Subscribed before the first load, so that "Menu" is the first entry in loaded.
        engine.scenes().subscribeSceneLoaded([this](Scene& s) { loaded.push_back(s.name()); });
        engine.scenes().loadNow(0);
    }
};

TEST_F(SceneManagerTest, LoadByNameOrPositionHappensAtTheEndOfTheFrame) {
    engine.scenes().LoadScene("Game");
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
    EXPECT_EQ(engine.activeScene().buildIndex(), 2);
    EXPECT_EQ(engine.Find("MenuRoot"), nullptr);
    EXPECT_NE(engine.Find("GameRoot"), nullptr);
    engine.scenes().LoadScene(1);
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MapMenu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Game", "MapMenu"}));
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivationAndARoutineCanWaitForIt) {
    struct Loader : Behaviour {
        LG_COMPONENT(Loader)
        std::shared_ptr<AsyncOperation> op;
        bool* finished = nullptr;
        Routine load() {
            op = engine().scenes().LoadSceneAsync("Game");
            // Set in the routine's first step, inside StartCoroutine, so no frame can activate the
            // scene before it is held back.
            op->allowSceneActivation = false;
            auto pending = op;
            bool* done = finished;
            auto loaded = [pending] { return pending->isDone(); };
            co_await WaitUntil{loaded};
            *done = true;
        }
    };
    bool finished = false;
    GameObject& keeper = engine.CreateObject("Keeper");
    // Without this the load of "Game" would remove the keeper, end its waiting routine and leave
    // loader referring to a removed component.
    engine.DontDestroyOnLoad(&keeper);
    auto& loader = keeper.AddComponent<Loader>();
    loader.finished = &finished;
    loader.StartCoroutine(loader.load());
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu") << "held back";
    EXPECT_FALSE(loader.op->isDone());
    EXPECT_LT(loader.op->progress(), 1.f);
    loader.op->allowSceneActivation = true;
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
    EXPECT_TRUE(loader.op->isDone());
    EXPECT_FALSE(finished) << "the waiting routine sees it on the next frame";
    engine.step(kFrame);
    EXPECT_TRUE(finished);
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndNothingChanges) {
    LogCapture capture(engine.log());
    engine.scenes().LoadScene("Nowhere");
    engine.scenes().LoadScene(7);
    // An unknown name gives a null operation, so a caller has to test it before use.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    // A step is needed here, since a load that had been accepted would show at the frame's end.
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    EXPECT_TRUE(capture.contains("Scene 'Nowhere' is not in the scene list"));
    EXPECT_TRUE(capture.contains("Scene position 7 is not in the scene list"));
}

}  // namespace
}  // namespace lg
