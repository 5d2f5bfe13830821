// The effect pool: lists built per kind at start-up, free members reused, growth with the warning when
// every member is in use, timed hiding, and hiding one kind or all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/EffectManager.h"

using namespace engine;

namespace {

class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        winFx = SceneObject::CreateDetached("WinFx");
        coinFx = SceneObject::CreateDetached("CoinFx");
    }
    // The manager with two entries of Eff_Win (2 and 1 copies) and one of Eff_Collect_Coin (1).
    EffectManager* Make() {
        auto* o = SceneObject::Create("Effects");
        o->SetActive(false);
        auto* m = o->AddComponent<EffectManager>();
        m->_effects = {{"", TypeEffect::Eff_Win, winFx.get(), 2},
                       {"", TypeEffect::Eff_Collect_Coin, coinFx.get(), 1},
                       {"", TypeEffect::Eff_Win, winFx.get(), 1}};
        o->SetActive(true);
        return m;
    }
    static int Active(const std::vector<SceneObject*>& list) {
        int n = 0;
        for (SceneObject* s : list)
            n += s && s->activeSelf();
        return n;
    }
    Engine engine;
    std::unique_ptr<SceneObject> winFx, coinFx;
};

TEST_F(EffectManagerTest, EntriesOfOneKindShareOneListOfInactiveCopies) {
    EffectManager* m = Make();
    const auto wins = m->Members(TypeEffect::Eff_Win);
    ASSERT_EQ(wins.size(), 3u);
    EXPECT_EQ(Active(wins), 0);
    for (SceneObject* w : wins)
        EXPECT_EQ(w->parent(), m->gameObject());
    EXPECT_EQ(m->Members(TypeEffect::Eff_Collect_Coin).size(), 1u);
    EXPECT_EQ(EffectManager::I(), m);

    m->OnValidate();
    EXPECT_EQ(m->_effects[0].Name, "Eff_Win");
    EXPECT_EQ(m->_effects[1].Name, "Eff_Collect_Coin");
}

TEST_F(EffectManagerTest, GrowsByOneWithTheWarningWhenEveryMemberIsInUse) {
    EffectManager* m = Make();
    const auto wins = m->Members(TypeEffect::Eff_Win);
    EXPECT_EQ(m->PlayEffect(TypeEffect::Eff_Win, {1, 0, 0}, 0), wins[0]);
    EXPECT_EQ(m->PlayEffect(TypeEffect::Eff_Win, {2, 0, 0}, 0), wins[1]);
    EXPECT_EQ(m->PlayEffect(TypeEffect::Eff_Win, {3, 0, 0}, 0), wins[2]);
    Debug::ClearRecent();
    SceneObject* fourth = m->PlayEffect(TypeEffect::Eff_Win, {4, 5, 0}, 0);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "PLEASE ADD MORE POOL: Eff_Win"), 1u);
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_EQ(fourth->transform()->position(), Vector3(4, 5, 0));
    EXPECT_EQ(fourth->parent(), m->gameObject());
    EXPECT_EQ(m->Members(TypeEffect::Eff_Win).size(), 4u);

    wins[1]->SetActive(false);
    Debug::ClearRecent();
    EXPECT_EQ(m->PlayEffect(TypeEffect::Eff_Win, {6, 0, 0}, 0), wins[1]);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "PLEASE ADD MORE POOL"));
}

TEST_F(EffectManagerTest, TimedHidingAndPendingHidesThatStillFire) {
    EffectManager* m = Make();
    SceneObject* a = m->PlayEffect(TypeEffect::Eff_Collect_Coin, {0, 0, 0}); // 1.5 s by default
    engine.RunFrames(89);
    EXPECT_TRUE(a->activeSelf());
    engine.Step(); // 1.5 s
    EXPECT_FALSE(a->activeSelf());

    SceneObject* b = m->PlayEffect(TypeEffect::Eff_Collect_Coin, {0, 0, 0}, 0);
    engine.RunFrames(200);
    EXPECT_TRUE(b->activeSelf()); // 0: never hidden by time

    // A hide still pending fires even though the member was hidden and shown again meanwhile.
    b->SetActive(false);
    m->PlayEffect(TypeEffect::Eff_Collect_Coin, {0, 0, 0}, 1.0f);
    engine.RunFrames(30);
    b->SetActive(false);
    m->PlayEffect(TypeEffect::Eff_Collect_Coin, {0, 0, 0}, 0);
    engine.RunFrames(31);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(EffectManagerTest, HideOneKindOrAllIncludingGrownMembers) {
    EffectManager* m = Make();
    for (int i = 0; i < 4; ++i)
        m->PlayEffect(TypeEffect::Eff_Win, {0, 0, 0}, 0);
    m->PlayEffect(TypeEffect::Eff_Collect_Coin, {0, 0, 0}, 0);
    m->HideEffectOne(TypeEffect::Eff_Collect_Coin);
    EXPECT_EQ(Active(m->Members(TypeEffect::Eff_Win)), 4);
    EXPECT_EQ(Active(m->Members(TypeEffect::Eff_Collect_Coin)), 0);
    m->PlayEffect(TypeEffect::Eff_Collect_Coin, {0, 0, 0}, 0);
    m->HideEffectAll();
    EXPECT_EQ(Active(m->Members(TypeEffect::Eff_Win)), 0);
    EXPECT_EQ(Active(m->Members(TypeEffect::Eff_Collect_Coin)), 0);
}

TEST_F(EffectManagerTest, AnUnconfiguredKindIsLoggedAndAnswersNone) {
    EffectManager* m = Make();
    Debug::ClearRecent();
    EXPECT_EQ(m->PlayEffect(TypeEffect::Eff_Foot_Player, {0, 0, 0}), nullptr);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no effect of kind Eff_Foot_Player"));
    m->HideEffectOne(TypeEffect::Eff_Foot_Player); // nothing to hide, no harm
}

} // namespace
