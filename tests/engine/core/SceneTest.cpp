// Scene loading and unloading, the persistent scene, and data assets.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Covers the life of scenes and of data assets read from JSON text. Before each test the fixture
// sets a build list and registers builders that fill a scene with one root object carrying a
// Counter. Loads and unloads then run either at once or as operations that finish on a later
// engine step. Counter's static totals show how many components woke or were destroyed, even after
// the objects are gone. The asset tests register a type, feed it text, and check the fields, links
// and logged errors.
class Counter : public Behaviour {
    ENGINE_COMPONENT(Counter)
public:
    static inline int awakes = 0, destroys = 0;
    int wiredBeforeAwake = 0;
    int value = 0;
    void Awake() override {
        ++awakes;
        // Keeps what value held on waking: 42 if the builder finished first, 0 if the object woke
        // as soon as it was created.
        wiredBeforeAwake = value;
    }
    void OnDestroy() override { ++destroys; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a test, so without this reset the counts would carry over into the next
        // one.
        Counter::awakes = Counter::destroys = 0;
        // Position in the list is the build index, so Menu is 1. Hidden is listed but disabled,
        // for the test of refused loads.
        SceneManager::SetBuildList({{"Init"}, {"Menu"}, {"Game"}, {"Hidden", false}});
        for (const char* name : {"Init", "Menu", "Game"}) {
            // The builder runs long after this loop has ended, so name is captured by value. The
            // pointer stays valid because it refers to a string literal.
            SceneManager::RegisterBuilder(name, [name](Scene& s) {
                auto* o = s.CreateObject(std::string(name) + "Root");
                auto* c = o->AddComponent<Counter>();
                c->value = 42; // wired by the builder before anything wakes
            });
        }
    }
    Engine engine;
};

} // namespace

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrame) {
    int completed = 0;
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    op->OnCompleted([&](AsyncOperation&) { ++completed; });
    // The request alone loads nothing: until the engine steps, the operation is open and the scene
    // cannot be found by name.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completed, 1);
    Scene* menu = SceneManager::GetSceneByName("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->buildIndex(), 1);
    auto* c = SceneObject::Find("MenuRoot")->GetComponent<Counter>();
    // 42 shows that the builder ran to its end before Awake was called.
    EXPECT_EQ(c->wiredBeforeAwake, 42);
    // A callback added after completion runs at once.
    op->OnCompleted([&](AsyncOperation&) { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(SceneTest, RefusedLoadsLogAndReturnNothing) {
    struct Case {
        const char* name;
        const char* log;
    } cases[] = {
        {"", "empty name"}, {"Nowhere", "not in the build list"}, {"Hidden", "disabled in the build list"}};
    // Each case expects a different message, so an error logged by an earlier case cannot satisfy
    // a later one.
    for (const Case& c : cases) {
        EXPECT_EQ(SceneManager::LoadSceneAsync(c.name), nullptr) << c.name;
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, c.log)) << c.name;
    }
    // Loading by build index; 17 lies beyond the four entries.
    EXPECT_EQ(SceneManager::LoadSceneAsync(17), nullptr);
}

TEST_F(SceneTest, LoadingASceneTwiceMakesASecondCopyWithAWarning) {
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "already loaded"));
    // The direct load needs no engine step: both copies and their counters exist on return.
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 2u);
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjects) {
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    SceneManager::LoadSceneAsync("Menu");
    engine.Step();
    AsyncOperationPtr op = SceneManager::UnloadSceneAsync("Menu");
    ASSERT_TRUE(op);
    // Unloading is completed by an engine step as well, not by the call itself.
    engine.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    // Init is still loaded, so a count of one means that only Menu's counter was destroyed.
    EXPECT_EQ(Counter::destroys, 1);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Menu"), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "it is not loaded"));
}

TEST_F(SceneTest, PersistentObjectsSurviveASingleLoad) {
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    auto* keep = SceneObject::Create("Keep");
    keep->AddComponent<Counter>();
    Object::DontDestroyOnLoad(keep);
    // Placed under InitRoot so that it is not a root; the request to keep it is refused with a
    // warning.
    auto* child = SceneObject::Create("child", SceneObject::Find("InitRoot"));
    Object::DontDestroyOnLoad(child); // not a root: refused
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "only works for root objects"));
    // A single load replaces Init. Keep was moved out beforehand, so the pointer to it can still
    // be used below, while InitRoot is gone.
    SceneManager::LoadScene("Game", LoadSceneMode::Single);
    EXPECT_NE(SceneObject::Find("Keep"), nullptr);
    EXPECT_TRUE(keep->persistent());
    EXPECT_EQ(SceneObject::Find("InitRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    engine.RunFrames(3);
    EXPECT_FALSE(op->isDone());
    // A held load stops at 0.9 and stays there for as many frames as needed; the rest is done by
    // the first step after activation is allowed.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->isDone());
}

// --- data assets

namespace {
enum class Mode { Drink, DIY, Buffet };
class Recipe : public DataAsset {
    ENGINE_ASSET(Recipe)
public:
    // These defaults are what remains when a key is absent or its value cannot be read.
    std::string title = "none";
    int level = 1;
    float volume = 1.0f;
    Color tint = Color::white();
    Mode mode = Mode::Drink;
    Recipe* next = nullptr;
    bool afterLoad = false;
    // A field that cannot be read is logged and skipped, and the reading goes on, so one bad value
    // does not cost the asset its other fields.
    void Read(AssetReader& r) override {
        r.Read("title", title);
        r.Read("level", level);
        r.Read("volume", volume);
        r.Read("tint", tint);
        // The names accepted in the text are listed here; a new Mode value needs an entry or it is
        // reported as no such value.
        r.ReadEnum("mode", mode, {{"Drink", Mode::Drink}, {"DIY", Mode::DIY}, {"Buffet", Mode::Buffet}});
        // The text holds the name of another asset. That one may come later in the same file, so
        // the pointer can be relied on from OnAfterLoad onwards, not within Read.
        r.ReadRef("next", next);
    }
    void OnAfterLoad() override { afterLoad = true; }
};
} // namespace

TEST_F(SceneTest, DataAssetsLoadWithReferencesInAnyOrder) {
    Assets::RegisterType<Recipe>("Recipe");
    int n = Assets::LoadText(R"([
        {"type": "Recipe", "name": "first", "title": "Mojito", "level": 3, "tint": "#FF000080",
         "mode": "Buffet", "next": "second"},
        {"type": "Recipe", "name": "second", "volume": 0.5, "tint": [0, 1, 0]}
    ])",
                             "recipes.json");
    EXPECT_EQ(n, 2);
    auto* first = Assets::Get<Recipe>("first");
    auto* second = Assets::Get<Recipe>("second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->title, "Mojito");
    EXPECT_EQ(first->level, 3);
    EXPECT_EQ(first->mode, Mode::Buffet);
    // first names second before second has been read, which works because links are resolved after
    // the assets have been created.
    EXPECT_EQ(first->next, second);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(first->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(second->volume, 0.5f);
    EXPECT_TRUE(first->afterLoad && second->afterLoad);
}

TEST_F(SceneTest, MalformedAssetsNameTheFileAndFieldAndKeepDefaults) {
    Assets::RegisterType<Recipe>("Recipe");
    // Three faults in one asset: text where a number belongs, an unlisted mode and a link to
    // nothing. The asset is still created with its defaults. A single object is accepted as well
    // as an array.
    Assets::LoadText(R"({"type": "Recipe", "name": "bad", "level": "three", "mode": "Tea", "next": "ghost"})",
                     "bad.json");
    auto* bad = Assets::Get<Recipe>("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->level, 1);
    EXPECT_EQ(bad->mode, Mode::Drink);
    EXPECT_EQ(bad->next, nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file 'bad.json', asset 'bad', field 'level'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "field 'mode': no such value: 'Tea'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no asset is named 'ghost'"));

    // Text that does not parse yields no assets, and the error names the source label passed as
    // the second argument.
    EXPECT_EQ(Assets::LoadText("{not json", "broken.json"), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "'broken.json' is not valid JSON"));
    Assets::LoadText(R"({"type": "Teapot", "name": "t"})", "odd.json");
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "unknown type 'Teapot'"));
    EXPECT_EQ(Assets::LoadFile("/nonexistent/file.json"), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "cannot be opened"));
}

TEST_F(SceneTest, ARootLeavingForThePersistentSceneWhileWakingSkipsNoSibling) {
    struct Leaver : Behaviour {
        ENGINE_COMPONENT(Leaver)
    public:
        // Takes its own object out of the scene's list of roots while the scene is still waking
        // them.
        void Awake() override { DontDestroyOnLoad(gameObject()); }
    };
    SceneManager::SetBuildList({{"Managers"}});
    SceneManager::RegisterBuilder("Managers", [](Scene& s) {
        // The order matters: leaver has to wake first, so that its departure would move next into
        // the slot already visited.
        s.CreateObject("leaver")->AddComponent<Leaver>();
        s.CreateObject("next")->AddComponent<Counter>();
    });
    SceneManager::LoadScene("Managers", LoadSceneMode::Additive);
    // The one wake is that of next; a skipped sibling would leave this at 0.
    EXPECT_EQ(Counter::awakes, 1);
    EXPECT_TRUE(SceneObject::Find("leaver")->persistent());
}
