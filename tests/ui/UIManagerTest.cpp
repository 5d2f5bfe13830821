// The screen manager: which panels it registers and when, the warnings and errors for classes it does
// not know, and showing and hiding through it.
#include "UiTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "ui/UIManager.h"

using namespace engine;
using namespace uitest;

namespace {

// Asks the manager for panels in its own start callback, as the game loop does when it starts.
class StartProbe : public Behaviour {
    ENGINE_COMPONENT(StartProbe)
public:
    PanelB* seenB = nullptr;
    PanelC* seenC = nullptr;
    bool cActiveAfterShow = false;
    void Start() override {
        seenB = UIManager::I()->Get<PanelB>();
        seenC = UIManager::I()->Get<PanelC>();
        UIManager::I()->Show<PanelC>();
        cActiveAfterShow = seenC && seenC->gameObject()->activeInHierarchy();
    }
};

struct Built {
    StartProbe* probe = nullptr;
    UIManager* manager = nullptr;
    PanelA* ownPanel = nullptr; // on the manager's object
    PanelADerived* derived = nullptr;
    PanelB* b = nullptr;
    PanelC* c = nullptr;
    PanelB* duplicateB = nullptr;
};
Built built;

// The gameplay scene's screens, built the way a scene builder wires them: the probe's object comes first,
// the panels sit inactive (one of them below an inactive group) except the manager's own.
void BuildScreens(Scene& scene) {
    built = {};
    built.probe = scene.CreateObject("Probe")->AddComponent<StartProbe>();
    SceneObject* root = scene.CreateObject("UIManager");
    root->AddComponent<RectTransform>();
    built.ownPanel = root->AddComponent<PanelA>();
    SceneObject* home = SceneObject::Create("Home", root);
    built.derived = home->AddComponent<PanelADerived>();
    home->SetActive(false);
    SceneObject* group = SceneObject::Create("Group", root);
    group->SetActive(false);
    SceneObject* select = SceneObject::Create("Select", group);
    built.b = select->AddComponent<PanelB>();
    SceneObject* other = SceneObject::Create("Other", select);
    built.duplicateB = other->AddComponent<PanelB>();
    SceneObject* setting = SceneObject::Create("Setting", root);
    built.c = setting->AddComponent<PanelC>();
    setting->SetActive(false);
    built.manager = root->AddComponent<UIManager>();
}

class UIManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneManager::SetBuildList({{"Screens"}});
        SceneManager::RegisterBuilder("Screens", BuildScreens);
        ASSERT_TRUE(SceneManager::LoadScene("Screens"));
    }
};

TEST_F(UIManagerTest, RegistersEveryPanelBelowItInHierarchyOrderBeforeAnyStart) {
    // Waking happened when the scene loaded; no start callback has run yet.
    EXPECT_FALSE(built.probe->started());
    const auto& found = built.manager->panelBases();
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].get(), built.ownPanel);
    EXPECT_EQ(found[1].get(), built.derived);
    EXPECT_EQ(found[2].get(), built.b);
    EXPECT_EQ(found[3].get(), built.duplicateB);
    EXPECT_EQ(found[4].get(), built.c);

    Frames(1);
    // The probe ran first and still found the inactive panels, and could show one.
    EXPECT_EQ(built.probe->seenB, built.b);
    EXPECT_EQ(built.probe->seenC, built.c);
    EXPECT_TRUE(built.probe->cActiveAfterShow);
    EXPECT_FALSE(built.b->awoken()); // found without ever having been active
}

TEST_F(UIManagerTest, KeysAreTheMostDerivedClassNamesAndTheFirstDuplicateWins) {
    UIManager* ui = UIManager::I();
    ASSERT_EQ(ui, built.manager);
    EXPECT_EQ(ui->Get<PanelA>(), built.ownPanel);
    EXPECT_EQ(ui->Get<PanelADerived>(), built.derived);
    EXPECT_EQ(ui->Get<PanelB>(), built.b);
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelBhas been register !"), 1);
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelAhas been register !"), 0);
}

TEST_F(UIManagerTest, UnknownClassesWarnOnShowAndHideAndGetAnswersNone) {
    UIManager* ui = UIManager::I();
    int calls = 0;
    ui->Show<PanelNowhere>([&] { ++calls; });
    ui->Hide<PanelNowhere>([&] { ++calls; });
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelNowhere not register"), 1);
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelNowherenot register"), 1);

    EXPECT_EQ(ui->Get<PanelNowhere>(), nullptr);
    EXPECT_EQ(Lines(LogLevel::Error, "UIManager: no panel of class PanelNowhere is registered"), 1);
    Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(UIManagerTest, APanelMadeAfterWakingIsNotRegistered) {
    SceneObject* late = SceneObject::Create("Late", built.manager->gameObject());
    late->AddComponent<PanelNowhere>();
    EXPECT_EQ(UIManager::I()->Get<PanelNowhere>(), nullptr);
    UIManager::I()->Show<PanelNowhere>();
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelNowhere not register"), 1);
}

TEST_F(UIManagerTest, SwappingScreensWithAndWithoutCallbacks) {
    Frames(1); // the probe has shown PanelC
    UIManager* ui = UIManager::I();
    // Swap C for B the way the screens do it: hide, then show, no callbacks.
    ui->Hide<PanelC>();
    ui->Show<PanelB>();
    // B's own object is active now, but its group is not: it is shown as soon as its parent is.
    EXPECT_TRUE(built.b->gameObject()->activeSelf());
    EXPECT_TRUE(built.c->gameObject()->activeSelf()); // stays until its (zero-length) timing ends
    Frames(1);
    EXPECT_FALSE(built.c->gameObject()->activeSelf());

    std::vector<std::string> order;
    ui->Show<PanelC>([&] { order.push_back("shown"); });
    EXPECT_TRUE(order.empty()); // never inside the call
    Frames(1);
    ui->Hide<PanelC>(
        [&] { order.push_back(built.c->gameObject()->activeSelf() ? "hidden-active" : "hidden-inactive"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden-inactive"}));
}

TEST_F(UIManagerTest, ADestroyedPanelIsTreatedAsUnregistered) {
    Object::DestroyImmediate(built.c->gameObject());
    UIManager* ui = UIManager::I();
    ui->Show<PanelC>();
    ui->Hide<PanelC>();
    EXPECT_EQ(ui->Get<PanelC>(), nullptr);
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelC not register"), 1);
    EXPECT_EQ(Lines(LogLevel::Warning, "PanelCnot register"), 1);
    Frames(2);
}

} // namespace
