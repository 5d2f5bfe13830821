// The sound, music, master and haptic toggles: what they read from the save record, what a click writes
// and raises, the mixer following at once, the feedback, the four ways of showing the state, and the
// settings still there after the game quits and starts again.
#include "WidgetFixture.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/ToogleSoundHaptic.h"
#include "ui/ToogleSoundHapticColor.h"
#include "ui/ToogleSoundHapticObjects.h"
#include "ui/ToogleSoundHapticSide.h"
#include "ui/ToogleSoundHapticSprite.h"

using namespace engine;
using namespace uitest;

namespace {

// Checks the settings toggles against the save record, the mixer and the feedback they give. A
// table ties each setting to its channel, mixer parameter and record field, and a helper builds a
// toggle from one of its rows. Tests that need particular saved values plant them before
// launching; a toggle then reads its setting during a frame, and a click changes the record within
// the call. The last test runs without the launched game, to cover a toggle that exists before the
// data manager.
struct Setting {
    TypeToogle type;
    const char* channel;   // its volume channel, none for haptics
    const char* parameter; // the mixer's parameter, none for haptics
    // Pointer to the record's field, so one test body can read whichever volume the row names. It
    // is null for haptics and must not be applied to a record there.
    float SaveData::*volume;
};
// Tests pick rows by index: 0 is music, 1 sound, 2 master and 3 haptics. Changing the order breaks
// those picks and the list of expected states.
const Setting kSettings[] = {
    {TypeToogle::TooggleMusic, audio_assets::MusicVolumeChannel, "MusicVolume", &SaveData::MusicVolume},
    {TypeToogle::ToogleSound, audio_assets::SFXVolumeChannel, "SFXVolume", &SaveData::SoundVolume},
    {TypeToogle::ToogleMasterSound, audio_assets::MasterVolumeChannel, "MasterVolume",
     &SaveData::MasterVolume},
    {TypeToogle::ToogleHapic, nullptr, nullptr, nullptr},
};

class ToggleTest : public WidgetTest {
protected:
    template <class T = ToogleSoundHaptic> T* Toggle(const Setting& s, bool wireChannel = true) {
        auto* t = UiObject("Toggle")->AddComponent<T>();
        t->_type = s.type;
        // The haptics row has no channel, so its toggle gets none even when wiring is asked for.
        if (wireChannel && s.channel) t->_event = VolumeChannel(s.channel);
        return t;
    }
};

TEST_F(ToggleTest, EachToggleReadsItsSettingAVolumeIsOnOnlyAtExactlyOne) {
    SaveData saved;
    saved.MusicVolume = 0.5f;
    saved.SoundVolume = 1.0f;
    saved.MasterVolume = 0.0f;
    saved.IsHaptic = false;
    PlantSave(saved);
    Launch();
    // In table order: music at 0.5 is off, sound at 1 is on, master at 0 is off, and haptics
    // follow their flag.
    const bool expected[] = {false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ToogleSoundHaptic* t = Toggle(kSettings[i]);
        Frames(1);
        EXPECT_EQ(t->isOn(), expected[i]);
    }
}

TEST_F(ToggleTest, AClickWritesTheRecordRaisesItsChannelAndTheMixerFollowsAtOnce) {
    SaveData saved;
    saved.MusicVolume = 0.5f;
    saved.SoundVolume = 0.5f;
    saved.MasterVolume = 0.5f;
    PlantSave(saved);
    Launch();
    for (const Setting& s : kSettings) {
        // Skips haptics, whose null field pointer would be undefined behaviour to use below.
        if (!s.channel) continue;
        SCOPED_TRACE(s.parameter);
        ToogleSoundHaptic* t = Toggle(s);
        std::vector<float> raised;
        // Added before the toggle's first frame, so the exact list of 1 and 0 at the end also
        // shows that merely reading the setting raises nothing.
        VolumeChannel(s.channel)->OnEventRaised.Add([&](float v) { raised.push_back(v); });
        Frames(1);
        ASSERT_FALSE(t->isOn()); // 0.5 shows as off
        t->ClickMe();
        EXPECT_TRUE(t->isOn());
        EXPECT_EQ(Record().*s.volume, 1.0f);
        // No frame runs between the click and this check, so the mixer has to follow inside the
        // click itself.
        EXPECT_FLOAT_EQ(audio->GetGroupVolume(s.parameter), 1.0f);
        t->ClickMe();
        // The second click writes 0, not the 0.5 from before: a toggle does not remember a partial
        // volume.
        EXPECT_EQ(Record().*s.volume, 0.0f);
        EXPECT_FLOAT_EQ(audio->GetGroupVolume(s.parameter), 0.0f);
        EXPECT_EQ(raised, (std::vector<float>{1.0f, 0.0f}));
    }
}

TEST_F(ToggleTest, WithoutAChannelTheRecordIsStillWrittenAndTheClickStillSounds) {
    Launch();
    ToogleSoundHaptic* t = Toggle(kSettings[0], false);
    Frames(1);
    // No save was planted, and a fresh record has every setting on, so the click below switches
    // music off.
    ASSERT_TRUE(t->isOn());
    const float before = audio->GetGroupVolume("MusicVolume");
    t->ClickMe();
    EXPECT_EQ(Record().MusicVolume, 0.0f);
    EXPECT_FLOAT_EQ(audio->GetGroupVolume("MusicVolume"), before); // nothing told the mixer
    EXPECT_EQ(ClicksPlaying(), 1);
    EXPECT_EQ(Haptics(), 1);
}

TEST_F(ToggleTest, SwitchingHapticsOnIsFeltSwitchingThemOffIsNot) {
    Launch();
    ToogleSoundHaptic* t = Toggle(kSettings[3]);
    Frames(1);
    ASSERT_TRUE(t->isOn());
    t->ClickMe(); // off
    EXPECT_FALSE(Record().IsHaptic);
    // The click that turns haptics off already obeys the new setting, while its sound still plays.
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(ClicksPlaying(), 1);
    t->ClickMe(); // on
    EXPECT_TRUE(Record().IsHaptic);
    // Has to be a fatal check, since the next line reads the first recorded entry.
    ASSERT_EQ(Haptics(), 1);
    EXPECT_EQ(engine::Haptics::Recorded()[0].preset, HapticPreset::LightImpact);
}

TEST_F(ToggleTest, SettingsAreInTheSaveFileAfterQuittingAndStartingAgain) {
    Launch();
    for (const Setting& s : kSettings) {
        ToogleSoundHaptic* t = Toggle(s);
        Frames(1);
        t->ClickMe(); // every setting off
    }
    Quit();
    Launch();
    // A fresh record would have volumes of 1 and haptics on, so zeros and false can only have come
    // from the save.
    EXPECT_EQ(Record().MusicVolume, 0.0f);
    EXPECT_EQ(Record().SoundVolume, 0.0f);
    EXPECT_EQ(Record().MasterVolume, 0.0f);
    EXPECT_FALSE(Record().IsHaptic);
    // The mixer starts from the saved volumes, and fresh toggles show them off.
    EXPECT_FLOAT_EQ(audio->GetGroupVolume("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(audio->GetGroupVolume("SFXVolume"), 0.0f);
    for (const Setting& s : kSettings) {
        ToogleSoundHaptic* t = Toggle(s);
        Frames(1);
        EXPECT_FALSE(t->isOn());
    }
}

TEST_F(ToggleTest, EachVariantShowsOnAndOff) {
    Launch();
    // Each variant gets a different setting, so a click on one does not change the value another
    // one shows.
    auto* color = Toggle<ToogleSoundHapticColor>(kSettings[0]);
    color->_img = color->gameObject()->AddComponent<Image>();
    // In all three variants the first entry is the look for on and the second the look for off.
    color->_colorOnOff = {Color::green(), Color::red()};

    auto* objects = Toggle<ToogleSoundHapticObjects>(kSettings[1]);
    objects->_objectOnOff = {Ref<SceneObject>(UiObject("On")), Ref<SceneObject>(UiObject("Off"))};

    auto* sprite = Toggle<ToogleSoundHapticSprite>(kSettings[2]);
    sprite->_img = sprite->gameObject()->AddComponent<Image>();
    auto on = Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>", "on");
    // Both sprites have the same markup and differ in name, so the test checks which one the image
    // holds, not how it looks.
    auto off = Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>", "off");
    sprite->_spriteOnOff = {on, off};

    Frames(1); // all on (a fresh record)
    EXPECT_EQ(color->_img->color, Color::green());
    EXPECT_TRUE(objects->_objectOnOff[0]->activeSelf());
    EXPECT_FALSE(objects->_objectOnOff[1]->activeSelf());
    EXPECT_EQ(sprite->_img->sprite, on);

    color->ClickMe();
    objects->ClickMe();
    sprite->ClickMe();
    EXPECT_EQ(color->_img->color, Color::red());
    EXPECT_FALSE(objects->_objectOnOff[0]->activeSelf());
    EXPECT_TRUE(objects->_objectOnOff[1]->activeSelf());
    EXPECT_EQ(sprite->_img->sprite, off);
}

TEST_F(ToggleTest, TheSideKnobSlidesOnEveryShowTheFirstIncluded) {
    SaveData saved;
    saved.IsHaptic = false;
    PlantSave(saved);
    Launch();
    auto* side = Toggle<ToogleSoundHapticSide>(kSettings[3]);
    RectTransform* knob = UiObject("Knob", side->gameObject())->GetComponent<RectTransform>();
    side->_scrollRect = knob;
    side->_initPos = {40, 0, 0};
    // The on position is 40 and the off position is 40 - 80 = -40.
    side->_deltaScroll = 80;
    // The frame counts below rest on this default: 0.5 s is 30 frames.
    EXPECT_FLOAT_EQ(side->_timeScroll, 0.5f);
    knob->setAnchoredPosition({40, 0});
    Frames(1); // reads off: slides from 40 to -40 in 0.5 s on the default ease
    // The first frame only starts the slide; the knob has not moved yet.
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 40.0f);
    Frames(15);
    // 15 frames are half the time. The default ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the
    // way by then, so the knob is at 40 - 60 = -20.
    EXPECT_NEAR(knob->anchoredPosition().x, 40.0f - 80.0f * 0.75f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -40.0f);
    side->ClickMe();
    Frames(30);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 40.0f);
}

// Before the save record exists a toggle stays off and keeps the look it was given; it reads the record
// on the first frame the data manager is there.
TEST(ToggleWithoutRecordTest, WaitsForTheDataManager) {
    // Uses its own engine instead of the fixture, so that no data manager exists at first.
    Engine engine;
    engine.setFrameDelta(1.0 / 60.0);
    auto* t = SceneObject::Create("Toggle")->AddComponent<ToogleSoundHapticObjects>();
    SceneObject* onLook = SceneObject::Create("On");
    SceneObject* offLook = SceneObject::Create("Off");
    t->_objectOnOff = {Ref<SceneObject>(onLook), Ref<SceneObject>(offLook)};
    engine.RunFrames(10);
    EXPECT_FALSE(t->isOn());
    // Both looks are still active, which shows that neither state was applied: showing on would
    // hide one object and showing off the other.
    EXPECT_TRUE(onLook->activeSelf());
    EXPECT_TRUE(offLook->activeSelf());
    SceneObject::Create("DataManager")->AddComponent<DataManager>(); // a default record: music on
    engine.RunFrames(1);
    EXPECT_TRUE(t->isOn());
    EXPECT_FALSE(offLook->activeSelf());
}

} // namespace
