// The levelled log: the level filter of each family, the assert-style conditions, and the decorated
// formats for components and data assets.
#include <gtest/gtest.h>

#include <functional>

#include "debug/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using engine::Debug;
using engine::LogLevel;

namespace Barware {
// Sits one namespace deep, so the decorated text has to print Barware::ShakerLid and not just the
// class name.
class ShakerLid : public engine::Behaviour {
    ENGINE_COMPONENT(ShakerLid)
};
namespace Cards {
// The asset counterpart, two namespaces deep: the expected text carries both,
// Barware::Cards::PourTable.
class PourTable : public engine::DataAsset {
    ENGINE_ASSET(PourTable)
};
} // namespace Cards
} // namespace Barware

namespace {

// Lives in the unnamed namespace, and the expected texts show it as plain UIManager with no prefix
// at all.
class UIManager : public engine::Behaviour {
    ENGINE_COMPONENT(UIManager)
};

class RecipeBook : public engine::DataAsset {
    ENGINE_ASSET(RecipeBook)
};

class LogTest : public ::testing::Test {
protected:
    // The level and the recent lines are static, so they carry over between tests. Clearing here
    // also drops whatever was logged while the engine member was constructed, which lets Lines()
    // count from zero.
    void SetUp() override {
        Log::logLevel = Log::DEBUG;
        Debug::ClearRecent();
    }
    void TearDown() override { Log::logLevel = Log::DEBUG; }
    static std::size_t Lines() { return Debug::Recent().size(); }
    engine::Engine engine;
};

// A condition states what should hold, as in an assert: true writes nothing, false writes the
// message.
TEST_F(LogTest, StartsAtDebugAndLetsEverythingPastTheFilterButTrueConditions) {
    EXPECT_EQ(Log::logLevel, Log::DEBUG);
    Log::Info("info line");
    Log::Warning(true, "warning kept back");
    Log::Error(true, "error kept back");
    Log::Warning(false, "warning written");
    Log::Error(false, "error written");
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "info line"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "warning written"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "error written"));
    EXPECT_FALSE(Debug::Contains("kept back"));
    // Five calls less the two with a true condition leaves three lines.
    EXPECT_EQ(Lines(), 3u);
}

TEST_F(LogTest, TheLevelFilterOfEachFamily) {
    struct Case {
        Log::LogLevel level;
        bool info, warning, error;
        bool isDebug, isWarning;
    };
    // Rows run from strictest to loosest. At WARNING, for example, the info call is dropped, the
    // warning and the error are written, IsDebug() is false and IsWarning() is true.
    const Case cases[] = {{Log::ERROR, false, false, true, false, false},
                          {Log::WARNING, false, true, true, false, true},
                          {Log::DEBUG, true, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        // Without this, a later row could pass on an earlier row's lines: "e 3" from the ERROR row
        // would satisfy the DEBUG row.
        Debug::ClearRecent();
        Log::logLevel = c.level;
        Log::Info("i {0}", 1);
        Log::Warning(false, "w {0}", 2);
        Log::Error(false, "e {0}", 3);
        EXPECT_EQ(Debug::Contains(LogLevel::Info, "i 1"), c.info);
        EXPECT_EQ(Debug::Contains(LogLevel::Warning, "w 2"), c.warning);
        EXPECT_EQ(Debug::Contains(LogLevel::Error, "e 3"), c.error);
        EXPECT_EQ(Log::IsDebug(), c.isDebug);
        EXPECT_EQ(Log::IsWarning(), c.isWarning);
        EXPECT_TRUE(Log::IsError());
    }
}

TEST_F(LogTest, FormatsFillNumberedPlacesAndLinkTheContext) {
    auto* o = engine::SceneObject::Create("Canvas");
    auto* ui = o->AddComponent<UIManager>();
    // Places are filled by index, not by order: {1} takes 2.5 and {0} takes a. There is no third
    // argument, so {2} is left as written.
    Log::Info("{1} then {0}, {2} stays", "a", 2.5);
    EXPECT_TRUE(Debug::Contains("2.5 then a, {2} stays"));
    Log::Info("linked", o);
    EXPECT_EQ(Log::lastContext(), o);
    // A component given first adds the decoration, and the context is then the component itself,
    // not the object it is on.
    Log::Info(ui, "Shown");
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Shown.\nComponent [UIManager], Object [Canvas]"));
    EXPECT_EQ(Log::lastContext(), ui);
    Log::Warning(false, ui, "Panel {0} missing", "Home");
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Warning, "Panel Home missing.\nComponent [UIManager], Object [Canvas]"));

    RecipeBook book;
    book.setName("Mojitos");
    Log::Error(false, &book, "{0} recipes", 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "0 recipes.\nDataAsset [RecipeBook], asset [Mojitos]"));
    // The true condition wins over the context and the format: nothing is written.
    Log::Error(true, &book, "not written");
    EXPECT_FALSE(Debug::Contains("not written"));
    Log::ValidateNotNull(nullptr, ui, "nothing");
    EXPECT_FALSE(Debug::Contains("nothing"));
}

TEST_F(LogTest, DecoratedLinesNameTheFullTypeAndTheLineNamesWhatItIsAbout) {
    auto* root = engine::SceneObject::Create("Bar");
    // As a child of Bar, this object tells the two names apart: the text shows only Canvas, the
    // line's context the path Bar/Canvas.
    auto* canvas = engine::SceneObject::Create("Canvas", root);
    auto* lid = canvas->AddComponent<Barware::ShakerLid>();
    auto* ui = canvas->AddComponent<UIManager>();
    Barware::Cards::PourTable table;
    table.setName("Shots");

    // The call is held in a function so that it runs inside the loop, after the clear. Made while
    // the table was being built, all the lines would be written before the first check.
    struct Case {
        std::function<void()> write;
        LogLevel level;
        std::string text;    // the whole written text
        std::string context; // what the line names as its object
    };
    // The context is the object's path for a component or an object, the asset's name for a data
    // asset, and empty when none is given.
    const Case cases[] = {
        {[&] { Log::Info(lid, "Closed"); }, LogLevel::Info,
         "Closed.\nComponent [Barware::ShakerLid], Object [Canvas]", "Bar/Canvas"},
        {[&] { Log::Warning(false, lid, "{0} drops", 3); }, LogLevel::Warning,
         "3 drops.\nComponent [Barware::ShakerLid], Object [Canvas]", "Bar/Canvas"},
        {[&] { Log::Info(ui, "Shown"); }, LogLevel::Info, "Shown.\nComponent [UIManager], Object [Canvas]",
         "Bar/Canvas"},
        {[&] { Log::Error(false, &table, "Empty"); }, LogLevel::Error,
         "Empty.\nDataAsset [Barware::Cards::PourTable], asset [Shots]", "Shots"},
        {[&] { Log::Info("linked", canvas); }, LogLevel::Info, "linked", "Bar/Canvas"},
        {[&] { Log::Warning(false, root, "seen on {0}", "Bar"); }, LogLevel::Warning, "seen on Bar", "Bar"},
        {[&] { Log::Info("plain"); }, LogLevel::Info, "plain", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Debug::ClearRecent();
        c.write();
        const auto lines = Debug::Recent();
        // Must stop the test on failure, since the lines below index the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].text, c.text);
        EXPECT_EQ(lines[0].context, c.context);
    }
}

} // namespace
