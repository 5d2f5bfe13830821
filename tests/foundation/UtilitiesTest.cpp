// The static helpers: made-up names, percentage chances, shuffling, enumeration parsing, component
// look-up and copying by field description.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ComponentFields.h"
#include "foundation/ComponentUtil.h"
#include "foundation/DelaySetActiveInStart.h"
#include "foundation/DestroyByTime.h"
#include "foundation/Extension.h"
#include "foundation/FollowTransformY.h"
#include "foundation/FrameByFrameSprite.h"
#include "foundation/HideByTime.h"
#include "foundation/HideByTouchScreen.h"
#include "foundation/SceneObjectUtils.h"
#include "foundation/SetActiveRandomInStart.h"
#include "foundation/StaticBatchingInStart.h"
#include "foundation/TypeEffect.h"
#include "foundation/UtilGame.h"

using namespace engine;

namespace {

// Splits a generated name into its consonant-vowel pairs; -1 when it does not read as such.
int Pairs(const std::string& name) {
    // Order matters, because the first match wins and nothing is tried again: with "s" ahead of
    // "sh", "sha" would lose its "s" and then fail on "h" as a vowel.
    static const std::vector<std::string> consonants = {"sh", "zh", "b", "c", "d", "f", "g",
                                                        "h",  "j",  "k", "l", "m", "n", "p",
                                                        "q",  "r",  "s", "t", "v", "w", "x"};
    // The longer entry leads here too: "Shae" reads as "sh" and "ae", one pair, where a lone "a"
    // would leave an "e" that no consonant matches.
    static const std::vector<std::string> vowels = {"ae", "a", "e", "i", "o", "u", "y"};
    // The empty check has to come before name[0] is read. The casts to unsigned char matter
    // because the character functions are undefined for negative char values.
    if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) return -1;
    std::string s = name;
    // Only the first letter is lowered, so a capital further on matches neither table and gives
    // -1.
    s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    std::size_t at = 0;
    int pairs = 0;
    // Steps past the first table entry found at the current position and leaves the position alone
    // when none fits. At the end of the string the comparison is still legal but matches nothing,
    // so a name that ends on a consonant gives -1.
    auto take = [&](const std::vector<std::string>& table) {
        for (const std::string& t : table)
            if (s.compare(at, t.size(), t) == 0) {
                at += t.size();
                return true;
            }
        return false;
    };
    while (at < s.size()) {
        if (!take(consonants) || !take(vowels)) return -1;
        ++pairs;
    }
    return pairs;
}

TEST(UtilGameTest, GeneratedNamesHaveTheirNumberOfPairs) {
    // The expected pairs are half the length rounded up, but at least one: 3 gives 2, 9 gives 5,
    // and 0 still gives 1.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {9, 5}};
    for (auto [len, pairs] : cases)
        for (int i = 0; i < 50; ++i) {
            const std::string name = UtilGame::GenerateName(len);
            EXPECT_EQ(Pairs(name), pairs) << len << ": " << name;
        }
    EXPECT_EQ(Pairs(UtilGame::GenerateName()), 2);
}

TEST(UtilGameTest, ChancesAtTheEnds) {
    Engine engine;
    // A fixed seed makes the draws, and so the count of hits, the same on every run.
    Random::InitState(3);
    int hits50 = 0;
    for (int i = 0; i < 2000; ++i) {
        // 0 and 100 are exact promises, so they are checked on every round, while 50 can only be
        // judged by its total.
        EXPECT_FALSE(UtilGame::GetRandom(0));
        EXPECT_TRUE(UtilGame::GetRandom(100));
        hits50 += UtilGame::GetRandom(50);
    }
    // 2000 even draws have a standard deviation of about 22, so a margin of 120 is more than five
    // of them.
    EXPECT_NEAR(hits50, 1000, 120);
    EXPECT_FALSE(UtilGame::CheckTouchUI()); // no touches, no event system
}

TEST(ExtensionTest, ShuffleIsInPlaceAndEven) {
    Random::InitState(11);
    std::vector<int> none, one = {7};
    // With nothing or a single element there is nothing to swap; both calls must come back with
    // the list unchanged.
    Extension::Shuffle(none);
    Extension::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    // Counts how often each resulting order turns up. Three elements have 3! = 6 orders, so 3000
    // shuffles should give about 500 of each, with a standard deviation of about 20.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> v = {0, 1, 2};
        Extension::Shuffle(v);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 6u); // every order
    for (const auto& [order, n] : seen)
        EXPECT_NEAR(n, 500, 110); // and none favoured

    std::vector<std::string> words = {"a", "b", "c", "d", "e"};
    Extension::Shuffle(words);
    // Sorting undoes the shuffle, so equality with the starting list shows that no element was
    // lost or doubled.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(ExtensionTest, TryParseTakesExactNamesOnly) {
    // Starts on a value that is neither the parsed one nor the fallback, so the checks below can
    // only pass if the call wrote to it.
    TypeEffect out = TypeEffect::Eff_Win;
    EXPECT_TRUE(Extension::TryParse(TypeEffect::Eff_Foot_Player, "Eff_Collect_Coin", out));
    EXPECT_EQ(out, TypeEffect::Eff_Collect_Coin);
    // Wrong case, a trailing space, an empty string and a number in place of a name are all
    // refused.
    for (const char* bad : {"eff_collect_coin", "Eff_Collect_Coin ", "", "4"}) {
        // Reset each time, or the fallback left by the previous bad string would hide a call that
        // writes nothing.
        out = TypeEffect::Eff_Win;
        // The first argument is Eff_Win here, yet a failure leaves Eff_Foot_Player, so that
        // argument is not what out falls back to.
        EXPECT_FALSE(Extension::TryParse(TypeEffect::Eff_Win, bad, out)) << bad;
        EXPECT_EQ(out, TypeEffect::Eff_Foot_Player); // the default
    }
}

// Has one member for each case the copy must tell apart: a plain field, a property with both
// accessors, one described as "name", and one that can only be written.
struct Knob : Behaviour {
    ENGINE_COMPONENT(Knob)
public:
    int turns = 0;
    float Angle() const { return angle_; }
    void setAngle(float a) { angle_ = a; }
    std::string Label() const { return label_; }
    void setLabel(std::string l) { label_ = std::move(l); }
    void setSecret(int s) { secret_ = s; }
    int secret() const { return secret_; }

private:
    float angle_ = 0;
    std::string label_ = "knob";
    int secret_ = 0;
};

// A derived component, so the tests can see whether fields and properties of the base class are
// reached as well.
struct Dial : Knob {
    ENGINE_COMPONENT(Dial)
public:
    int clicks = 0;
};

// Registers both descriptions under their string names. A test must call it before it looks up
// "Dial" or copies one, and the "Knob" given as base name is what links the two.
void DescribeKnobs() {
    // Label is described under the name "name" on purpose, since the copy skips that one. Secret
    // has a null getter, which makes it the unreadable property.
    TypeDescription::Describe<Knob>("Knob", "Behaviour")
        .Field("turns", &Knob::turns)
        .StaticField("made", false)
        .Property("Angle", &Knob::Angle, &Knob::setAngle)
        .Property("name", &Knob::Label, &Knob::setLabel)
        .Property<int>("Secret", nullptr, &Knob::setSecret);
    TypeDescription::Describe<Dial>("Dial", "Knob").Field("clicks", &Dial::clicks);
}

// Keeps the order of the fields, which the tests compare along with the names.
std::vector<std::string> Names(const std::vector<FieldInfo>& fields) {
    std::vector<std::string> out;
    for (const FieldInfo& f : fields)
        out.push_back(f.name);
    return out;
}

TEST(ComponentUtilTest, FieldsOwnFirstThenTheBases) {
    DescribeKnobs();
    FollowTransformY::DescribeFields();
    // A null type, such as a failed look-up would give, yields an empty list.
    EXPECT_TRUE(Utils::ComponentUtil::GetAllFields(nullptr).empty());
    // Dial's own "clicks" comes before Knob's "turns" and "made". The properties Angle, name and
    // Secret are not part of the list.
    EXPECT_EQ(Names(Utils::ComponentUtil::GetAllFields(TypeDescription::Find("Dial"))),
              (std::vector<std::string>{"clicks", "turns", "made"}));
    EXPECT_EQ(Names(Utils::ComponentUtil::GetAllFields(TypeDescription::Find("FollowTransformY"))),
              (std::vector<std::string>{"_target", "_offset", "_isActive"}));
}

TEST(ComponentUtilTest, CopyComponentCopiesFieldsAndWritablePropertiesButName) {
    Engine engine;
    DescribeKnobs();
    HideByTime::DescribeFields();
    auto* src = SceneObject::Create("Source")->AddComponent<Dial>();
    // Every value set here differs from the member's default, so a value that was not copied shows
    // up on the other side.
    src->turns = 3;
    src->clicks = 5;
    src->setAngle(45);
    src->setLabel("source");
    src->setSecret(9);

    SceneObject* dest = SceneObject::Create("Dest");
    dest->AddComponent<Knob>(); // not the exact class: a Dial is added beside it
    Debug::ClearRecent();
    Dial* copy = Utils::ComponentUtil::CopyComponent(src, dest);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    EXPECT_EQ(copy->gameObject(), dest);
    // Asking for Knob also finds the derived Dial, hence two: the Knob added above and the new
    // copy.
    EXPECT_EQ(dest->GetComponents<Knob>().size(), 2u);
    EXPECT_EQ(copy->turns, 3);
    EXPECT_EQ(copy->clicks, 5);
    EXPECT_EQ(copy->Angle(), 45);
    EXPECT_EQ(copy->Label(), "knob"); // "name" is left alone
    EXPECT_EQ(copy->secret(), 0);     // cannot be read, so not copied
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "property 'Secret' of Knob cannot be read"));

    src->clicks = 8;
    // Now dest has a component of the exact class, so the copy writes into it and returns the same
    // pointer.
    EXPECT_EQ(Utils::ComponentUtil::CopyComponent(src, dest), copy); // the existing one is reused
    EXPECT_EQ(copy->clicks, 8);

    auto* hide = SceneObject::Create("H")->AddComponent<HideByTime>();
    hide->_timeHide = 2.5f;
    HideByTime* hcopy = Utils::ComponentUtil::CopyComponent(hide, dest);
    ASSERT_NE(hcopy, nullptr);
    EXPECT_EQ(hcopy->_timeHide, 2.5f);
    // The type has to be spelled out because nullptr gives nothing to deduce it from. A null
    // source yields null.
    EXPECT_EQ(Utils::ComponentUtil::CopyComponent<HideByTime>(nullptr, dest), nullptr);
}

// A class that describes none of its fields.
struct Coaster : Behaviour {
    ENGINE_COMPONENT(Coaster)
public:
    int rings = 0;
};

TEST(ComponentUtilTest, AnUndescribedClassOntoAnObjectThatHasOneGetsAWholeCopyAndAWarning) {
    Engine engine;
    auto* src = SceneObject::Create("Source")->AddComponent<Coaster>();
    src->rings = 4;
    SceneObject* fresh = SceneObject::Create("Fresh");
    SceneObject* dest = SceneObject::Create("Dest");
    // Its rings stay at 0, which tells it apart from a copy of the source with 4.
    Coaster* there = dest->AddComponent<Coaster>();
    Debug::ClearRecent();
    // Onto a fresh object: a whole copy, silently.
    Coaster* first = Utils::ComponentUtil::CopyComponent(src, fresh);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rings, 4);
    EXPECT_TRUE(Debug::Recent().empty());
    // Onto an object that has one: not the untouched component as if copied, but a real copy, said so.
    Coaster* copy = Utils::ComponentUtil::CopyComponent(src, dest);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, there);
    EXPECT_EQ(copy->gameObject(), dest);
    EXPECT_EQ(copy->rings, 4);
    EXPECT_EQ(there->rings, 0);
    // The count must be exactly one: the earlier copy onto Fresh logged nothing, and this one
    // warns once, naming both the class and the object.
    EXPECT_EQ(Debug::Count(LogLevel::Warning,
                           "CopyComponent: Coaster describes no fields; the one on Dest is left as it is"),
              1u);
}

// The counterpart of the Coaster test: once described, each of these classes must be copied into
// the component already on dest, not added as a second one.
TEST(ComponentUtilTest, TheSmallBehavioursCopyEveryFieldOntoOneAlreadyThere) {
    Engine engine;
    DescribeComponentFields();
    SceneObject* target = SceneObject::Create("Target");
    SceneObject* from = SceneObject::Create("From");
    SceneObject* dest = SceneObject::Create("Dest");
    struct Case {
        const char* type;
        std::function<bool()> copied; // copies a set-up source onto dest's own and checks it
    };
    // Makes sure dest has a component of the source's class, then copies. It returns the copy only
    // if that is the very component that was there, and null otherwise, so the "c &&" in each case
    // fails when a second one was added.
    auto onto = [&](auto* src) {
        using C = std::remove_pointer_t<decltype(src)>;
        C* there = dest->GetComponent<C>() ? dest->GetComponent<C>() : dest->AddComponent<C>();
        C* copy = Utils::ComponentUtil::CopyComponent(src, dest);
        return copy == there ? copy : nullptr;
    };
    const Case cases[] = {
        {"DestroyByTime",
         [&] {
             auto* s = from->AddComponent<DestroyByTime>();
             s->_timeDelay = 3.5f;
             auto* c = onto(s);
             return c && c->_timeDelay == 3.5f;
         }},
        {"DelaySetActiveInStart",
         [&] {
             auto* s = from->AddComponent<DelaySetActiveInStart>();
             s->_go = target;
             s->_delay = 0.75f;
             auto* c = onto(s);
             return c && c->_go.get() == target && c->_delay == 0.75f;
         }},
        {"HideByTouchScreen",
         [&] {
             auto* s = from->AddComponent<HideByTouchScreen>();
             s->_timeCheckAfterEnable = 2.0f;
             auto* c = onto(s);
             return c && c->_timeCheckAfterEnable == 2.0f;
         }},
        {"SetActiveRandomInStart",
         [&] {
             auto* s = from->AddComponent<SetActiveRandomInStart>();
             // Two entries, so both the length and an element past the first are checked.
             s->_objects = {target, target};
             auto* c = onto(s);
             return c && c->_objects.size() == 2u && c->_objects[1].get() == target;
         }},
        {"StaticBatchingInStart",
         [&] {
             auto* s = from->AddComponent<StaticBatchingInStart>();
             s->_delayStart = 1.25f;
             auto* c = onto(s);
             return c && c->_delayStart == 1.25f;
         }},
        {"FrameByFrameSprite",
         [&] {
             auto* s = from->AddComponent<FrameByFrameSprite>();
             s->m_timeWait = 0.3f;
             s->m_index = 2;
             s->setIsVisible(true);
             auto* c = onto(s);
             return c && c->m_timeWait == 0.3f && c->m_index == 2 && c->IsVisible();
         }},
    };
    // The cases run here, not where they are listed, and they share from and dest, each adding its
    // own class of component.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(TypeDescription::Find(c.type), nullptr);
        // Cleared for each case, so a warning from an earlier class cannot fail a later one.
        Debug::ClearRecent();
        EXPECT_TRUE(c.copied());
        EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "describes no fields"));
    }
}

TEST(SceneObjectUtilsTest, GetOrAddComponent) {
    Engine engine;
    SceneObject* o = SceneObject::Create("O");
    Knob* k = SceneObjectUtils::GetOrAddComponent<Knob>(o);
    ASSERT_NE(k, nullptr);
    // The second call must find the first component, and the count below confirms that no other
    // was added.
    EXPECT_EQ(SceneObjectUtils::GetOrAddComponent<Knob>(o), k);
    EXPECT_EQ(o->GetComponents<Knob>().size(), 1u);
    // A null object gives null, with nothing to add the component to.
    EXPECT_EQ(SceneObjectUtils::GetOrAddComponent<Knob>(nullptr), nullptr);
}

} // namespace
