// Creation, before-first-frame, every-frame and removal calls, in the order the game relies on.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/render/SpriteRenderer.h"

namespace lg {
namespace {

// Drives an engine frame by frame and checks when behaviours are told of creation, start, update
// and removal. Journal components on several objects write to one list owned by the fixture, so
// the order of calls between objects can be read from positions in that list. Scenes are
// registered as build functions and loaded either at once or at a frame's end, and templates are
// copied into live objects. Small local behaviours cover references, kept objects and exceptions.
constexpr double kFrame = 1.0 / 60.0;

// Records every call it gets into a shared journal, as "name.Call".
struct Journal : Behaviour {
    LG_COMPONENT(Journal)
    explicit Journal(std::vector<std::string>* log) : log(log) {}  // set before the creation call
    std::vector<std::string>* log;
    void note(const char* what) { log->push_back(gameObject().name + "." + what); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Keeps the entries in call order. The suffix may be a call alone, as "Start" for every object, or
// a whole entry such as "Local.Awake" for one.
std::vector<std::string> only(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.ends_with(suffix)) out.push_back(l);
    return out;
}

// Gives the first match, or -1 when the call never came. As -1 is less than any real position,
// presence is checked with "at least 0" and absence with "equals -1".
std::ptrdiff_t indexOf(const std::vector<std::string>& log, const std::string& entry) {
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : it - log.begin();
}

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose removal calls still write to it
    Engine engine{EngineConfig{}};

    Journal& add(GameObject& o) {
        return o.AddComponent<Journal>(&log);
    }
};

TEST_F(LifecycleTest, LoadedSceneCreatesEveryObjectBeforeAnyStartAndStartsBeforeUpdates) {
    engine.scenes().add("Level", [this](Engine& e) {
        for (const char* name : {"A", "B", "C"}) {
            GameObject& o = e.CreateObject(name);
            add(o);
            // The scene data sets fields after adding the component; the creation call must see them.
            o.localPosition = {1, 2, 0};
        }
    });
    // Scenes are numbered from 0 in the order they were added. The load happens inside this call,
    // without a frame.
    engine.scenes().loadNow(0);
    EXPECT_EQ(only(log, "Start").size(), 0u) << "nothing starts before the first frame";
    engine.step(kFrame);
    // C is created last and A first, so C.Awake stands for the last creation call, and A.Start and
    // A.Update for the first start and the first update.
    const auto lastAwake = indexOf(log, "C.Awake");
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_LT(indexOf(log, std::string(name) + ".Awake"), indexOf(log, "A.Start"));
        EXPECT_LT(lastAwake, indexOf(log, std::string(name) + ".Start"));
        EXPECT_LT(indexOf(log, std::string(name) + ".Start"), indexOf(log, std::string(name) + ".Update"));
        EXPECT_LT(indexOf(log, std::string(name) + ".Start"), indexOf(log, "A.Update"))
            << "every object starts before any object's first update";
    }
}

// A scene loaded at the end of a frame is not drawn in that frame: the picture before stays up
// until the next frame has run its objects' starts, and the frames' timing is the same.
TEST_F(LifecycleTest, NoFrameIsDrawnOfASceneBeforeItsObjectsHaveStarted) {
    // Stands in for the window: pump() returning true lets the run go on, every frame lasts
    // kFrame, and the log shows which of present() and hold() ended each frame.
    struct Recorder : Backend {
        std::vector<std::string>* log = nullptr;
        bool pump(Engine&) override { return true; }
        double frameSeconds() override { return kFrame; }
        void present(Engine& e) override { log->push_back(e.activeScene().name() + ".drawn"); }
        void hold(Engine& e) override { log->push_back(e.activeScene().name() + ".held"); }
    } backend;
    backend.log = &log;
    engine.scenes().add("Menu", [this](Engine& e) { add(e.CreateObject("M")); });
    engine.scenes().add("Level", [this](Engine& e) { add(e.CreateObject("L")); });
    engine.scenes().loadNow(0);
    ASSERT_TRUE(runFrame(engine, backend));
    engine.scenes().LoadScene("Level");
    ASSERT_TRUE(runFrame(engine, backend));  // the load, at the frame's end
    ASSERT_TRUE(runFrame(engine, backend));
    ASSERT_TRUE(runFrame(engine, backend));
    std::vector<std::string> frames;
    for (const auto& l : log)
        if (l.ends_with(".drawn") || l.ends_with(".held") || l.ends_with(".Start")) frames.push_back(l);
    // Frame 1 starts M and draws Menu. Frame 2 loads Level at its end and is held; the entry says
    // Level because the active scene has already changed, though the picture still up is Menu's.
    // Frame 3 starts L before drawing, and frame 4 draws with nothing left to start.
    EXPECT_EQ(frames, (std::vector<std::string>{"M.Start", "Menu.drawn", "Level.held", "L.Start", "Level.drawn", "Level.drawn"}));
    EXPECT_EQ(engine.time().frameCount, 4u) << "a held frame is still a frame";
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrameAndTakesChildren) {
    GameObject& parent = engine.CreateObject("P");
    GameObject& child = engine.CreateObject("K", &parent);
    add(parent);
    add(child);
    engine.step(kFrame);
    // Asked between two frames, so the removal falls at the end of the next step. The child is
    // never named here; it goes because its parent does.
    engine.Destroy(&parent);
    EXPECT_NE(engine.Find("K"), nullptr) << "still there until the frame ends";
    log.clear();
    engine.step(kFrame);
    EXPECT_EQ(engine.Find("P"), nullptr);
    EXPECT_EQ(engine.Find("K"), nullptr);
    EXPECT_EQ(indexOf(log, "P.Update"), -1) << "no more frames once removal is asked";
    EXPECT_GE(indexOf(log, "K.OnDestroy"), 0);
    EXPECT_GE(indexOf(log, "P.OnDestroy"), 0);
    log.clear();
    engine.step(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DeactivationSilencesTheSubtreeAndReactivationWakesLateObjects) {
    GameObject& root = engine.CreateObject("R");
    GameObject& child = engine.CreateObject("C", &root);
    child.SetActive(false);
    add(child);  // added while inactive: no creation call yet
    EXPECT_TRUE(log.empty());
    engine.step(kFrame);
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    // Turning the root off leaves the child's own flag true, but the child counts as inactive
    // through its parent and is told at once.
    root.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(log.back(), "C.OnDisable");
    log.clear();
    engine.step(kFrame);
    EXPECT_TRUE(only(log, "Update").empty());
    EXPECT_EQ(engine.Find("C"), nullptr) << "find sees active objects only";
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrames) {
    GameObject& o = engine.CreateObject("D");
    Journal& j = add(o);
    // Start is put off while the behaviour is disabled, not lost: the first enabled frame gives
    // both Start and Update.
    j.setEnabled(false);
    engine.step(kFrame);
    EXPECT_TRUE(only(log, "Start").empty());
    j.setEnabled(true);
    engine.step(kFrame);
    EXPECT_EQ(only(log, "Start").size(), 1u);
    EXPECT_EQ(only(log, "Update").size(), 1u);
}

// A behaviour that refers to its own child, as a tile refers to its letter image.
struct Holder : Behaviour {
    LG_COMPONENT(Holder)
    GameObject* part = nullptr;
    SpriteRenderer* partRenderer = nullptr;
    GameObject* outside = nullptr;
    // Every pointer that may lead into the template goes through the map, which gives the copy's
    // counterpart for something inside it and the same pointer back for something outside.
    void remapReferences(const CloneMap& map) override {
        part = map.remap(part);
        partRenderer = map.remap(partRenderer);
        outside = map.remap(outside);
    }
};

TEST_F(LifecycleTest, TemplateCopiesCarryChildrenComponentsAndTheirOwnReferences) {
    GameObject& elsewhere = engine.CreateObject("Elsewhere");
    GameObject& tmpl = engine.CreateTemplate("Tile");
    tmpl.localScale = {2, 2, 1};
    auto& holder = tmpl.AddComponent<Holder>();
    GameObject& part = engine.CreateObject("Letter", &tmpl);
    part.localPosition = {0.5f, 0, 0};
    holder.part = &part;
    holder.partRenderer = &part.AddComponent<SpriteRenderer>();
    holder.outside = &elsewhere;
    tmpl.AddComponent<Journal>(&log);
    EXPECT_TRUE(log.empty()) << "templates never wake";
    EXPECT_EQ(engine.Find("Tile"), nullptr);

    GameObject& board = engine.CreateObject("Board");
    board.localPosition = {10, 0, 0};
    // The position is a world position even with a parent: under the board at x 10, world x 3 is
    // stored as local 3 - 10 = -7. The copy wakes before the call returns.
    GameObject& copy = engine.Instantiate(tmpl, {3, 4, 0}, 0, &board);
    EXPECT_EQ(log, (std::vector<std::string>{"Tile.Awake", "Tile.OnEnable"}));
    EXPECT_EQ(copy.parent(), &board);
    EXPECT_EQ(copy.position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(copy.localPosition, (Vec3{-7, 4, 0}));
    auto* h = copy.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->part, copy.child(0)) << "references into the template point into the copy";
    EXPECT_EQ(h->partRenderer, copy.child(0)->GetComponent<SpriteRenderer>());
    EXPECT_EQ(h->outside, &elsewhere) << "references outside the template stay";
    // The letter's offset 0.5 times the copy's scale 2 is 1, so it stands at 3 + 1 = 4.
    EXPECT_EQ(copy.child(0)->position(), (Vec3{4, 4, 0})) << "child offset scales with its parent";
    EXPECT_EQ(&copy.FindChild("Letter")->engine(), &engine);
}

// Keeps its first instance across scene loads and removes later copies, as the scene manager does.
struct Keeper : Behaviour {
    LG_COMPONENT(Keeper)
    static Keeper* instance;
    // The first one claims the static pointer; a later one finds it taken and asks for its own
    // removal, returning before it can claim anything.
    void Awake() override {
        if (instance) {
            engine().Destroy(&gameObject());
            return;
        }
        instance = this;
        engine().DontDestroyOnLoad(&gameObject());
    }
    // A refused copy also gets this call when it goes, and must not clear the pointer to the one
    // that was kept. When the kept one goes, the null lets a later engine start afresh.
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
Keeper* Keeper::instance = nullptr;

TEST_F(LifecycleTest, KeptObjectSurvivesLoadsAndLaterCopiesGo) {
    auto build = [this](Engine& e) {
        e.CreateObject("Manager").AddComponent<Keeper>();
        add(e.CreateObject("Local"));
    };
    engine.scenes().add("One", build);
    engine.scenes().add("Two", build);
    engine.scenes().loadNow(0);
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    // Keeping the manager takes it out of the scene while the scene wakes; the next object still wakes.
    EXPECT_EQ(only(log, "Local.Awake").size(), 1u);
    for (const char* next : {"Two", "One", "Two"}) {
        engine.scenes().LoadScene(next);
        // This frame ends with the load, whose new manager finds the first one and asks to be
        // removed.
        engine.step(kFrame);
        engine.step(kFrame);  // the later copy goes at the end of the frame after the load
        EXPECT_EQ(engine.activeScene().name(), next);
        EXPECT_EQ(Keeper::instance, first);
        int managers = 0;
        engine.forEachRoot([&](GameObject& o) { managers += o.name == "Manager"; });
        EXPECT_EQ(managers, 1);
        EXPECT_NE(engine.Find("Local"), nullptr);
    }
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        LG_COMPONENT(Thrower)
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture capture(engine.log());
    engine.log().setStderr(false);
    engine.CreateObject("Bad").AddComponent<Thrower>();
    add(engine.CreateObject("Good"));
    engine.step(kFrame);
    // The logged line names the object, the component type and the call before the exception's own
    // text.
    EXPECT_TRUE(capture.contains("Bad: Thrower.Update failed: boom"));
    EXPECT_GE(indexOf(log, "Good.Update"), 0);
}

}  // namespace
}  // namespace lg
