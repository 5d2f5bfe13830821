// Asset files that are not what they seem: nesting deep enough to exhaust the stack, names that are not
// files, numbers too large for their field, a type that is not a text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Feeds awkward JSON to the asset loader, from files in a temporary folder or from text in memory,
// and checks three results: how many assets loaded, what their fields hold and which error was
// logged. Numbers is the type the JSON is read into, and its defaults show when a refused value
// has left a field alone. The fixture owns the engine and the folder, and clears the recent log
// before each test, so a matching message comes from that test.
enum class Size { Small, Large };

class Numbers : public DataAsset {
    ENGINE_ASSET(Numbers)
public:
    int whole = 1;
    float real = 1.0f;
    std::vector<int> list{1};
    std::vector<float> reals{1.0f};
    Vector2 point{1, 1};
    Size size = Size::Small;
    // Takes any JSON value as it stands, so a deeply nested document can reach a field that copies
    // it.
    nlohmann::json kept;
    void Read(AssetReader& r) override {
        r.Read("whole", whole);
        r.Read("real", real);
        r.Read("list", list);
        r.Read("reals", reals);
        r.Read("point", point);
        // The table serves texts, but a number is accepted too: 1 reads as Large.
        r.ReadEnum("size", size, {{"Small", Size::Small}, {"Large", Size::Large}});
        r.Read("kept", kept);
    }
};

class AssetFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ClearRecent();
        // The "type" text in the JSON is matched against this name, so registration comes before
        // the loads.
        Assets::RegisterType<Numbers>("Numbers");
        std::string pattern = (std::filesystem::temp_directory_path() / "brimful-assets-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string and
        // root_ is taken after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Failure goes into ec instead of throwing. Symlinks are removed themselves, not followed,
        // so the links to /dev/zero take nothing outside the folder with them.
        std::filesystem::remove_all(root_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = root_ + "/" + name;
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the path is handed to a loader. A folder in the name must exist already.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    Engine engine;
    std::string root_;
};

// Builds arrays inside each other without recursion: Nested(3) gives [[[]]].
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(AssetFileTest, NestingBeyondTheLimitIsRefusedNamingTheFile) {
    // Deep enough to overflow the stack in any recursive walk of the document, also under ASan.
    const std::string deepList = Nested(300000);
    // The loaders return the number of assets loaded, so 0 means that the file gave none.
    EXPECT_EQ(Assets::LoadFile(Write("deep.json", deepList)), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file '" + root_ + "/deep.json'"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "nests deeper than 256 levels"));

    // The same inside a field that an asset copies.
    Debug::ClearRecent();
    const std::string deepField = R"({"type":"Numbers","name":"deep","kept":)" + deepList + "}";
    EXPECT_EQ(Assets::LoadText(deepField, "field.json"), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file 'field.json'"));
    EXPECT_EQ(Assets::Find("deep"), nullptr);
    Write("folder.json", deepField);
    Write("fine.json", R"({"type":"Numbers","name":"fine","kept":)" + Nested(200) + "}");
    // The folder now holds deep.json, folder.json and fine.json. The first two are refused;
    // fine.json has 200 arrays inside one object, which stays under 256 levels. The count of 1
    // also shows that a refused file does not end the walk.
    EXPECT_EQ(Assets::LoadDirectory(root_), 1);
    ASSERT_NE(Assets::Get<Numbers>("fine"), nullptr);
    EXPECT_TRUE(Assets::Get<Numbers>("fine")->kept.is_array());
}

TEST_F(AssetFileTest, OnlyRegularFilesAreRead) {
    const std::string fifo = root_ + "/pipe.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(Assets::LoadFile(fifo), 0); // would wait for a writer forever
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Error, "Asset file '" + fifo + "' cannot be opened: not a regular file"));
    const std::string zero = root_ + "/zero.json";
    // The link has a JSON name, so the refusal has to come from what it points to. /dev/zero never
    // reaches an end, so reading it to the end would not finish.
    std::filesystem::create_symlink("/dev/zero", zero);
    EXPECT_EQ(Assets::LoadFile(zero), 0);
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Error, "Asset file '" + zero + "' cannot be opened: not a regular file"));
}

// In a folder walk, a JSON name that holds no regular file is skipped and named, and the rest loads.
TEST_F(AssetFileTest, AFolderWalkNamesEveryJsonNameThatIsNotARegularFile) {
    ASSERT_EQ(mkfifo((root_ + "/pipe.json").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", root_ + "/zero.json");
    // A folder with a JSON name is reported as a file that cannot be opened, yet the walk still
    // goes into it. That is why the count below is 2: fine and inner.
    std::filesystem::create_directory(root_ + "/folder.json");
    // Nothing named gone exists, so the expected reason is the system's text for a missing file,
    // not a kind of file.
    std::filesystem::create_symlink(root_ + "/gone", root_ + "/dangling.json");
    Write("fine.json", R"({"type":"Numbers","name":"fine"})");
    Write("folder.json/inner.json", R"({"type":"Numbers","name":"inner"})");
    EXPECT_EQ(Assets::LoadDirectory(root_), 2);
    EXPECT_NE(Assets::Get<Numbers>("fine"), nullptr);
    EXPECT_NE(Assets::Get<Numbers>("inner"), nullptr);
    const struct {
        const char* name;
        const char* why;
    } skipped[] = {{"pipe.json", "not a regular file (a FIFO)"},
                   {"zero.json", "not a regular file (a character device)"},
                   {"folder.json", "not a regular file (a folder)"},
                   {"dangling.json", "No such file or directory"}};
    for (const auto& s : skipped) {
        SCOPED_TRACE(s.name);
        // Counting, rather than looking for one match, also catches a name that is reported twice.
        EXPECT_EQ(Debug::Count(LogLevel::Error,
                               "Asset file '" + root_ + "/" + s.name + "' cannot be opened: " + s.why),
                  1u);
    }
}

TEST_F(AssetFileTest, NumbersThatDoNotFitTheirFieldAreErrorsNotNarrowed) {
    // Each value is valid JSON but too large or too small for its field. -2147483649 is one below
    // the smallest 32-bit int, and 18446744073709551615 is 2^64 - 1, which would turn into -1 if
    // cut down to an int.
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {
        {"whole", "99999999999"},    {"whole", "-2147483649"},          {"real", "1e300"},
        {"list", "[1,99999999999]"}, {"reals", "[1,-1e300]"},           {"point", "[1e300,0]"},
        {"size", "4294967296"},      {"whole", "18446744073709551615"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        Debug::ClearRecent();
        // Names run from n1 to n8, so Get finds the asset of this case and the message can be tied
        // to it.
        const std::string name = std::string("n").append(std::to_string(++n));
        std::string text = "{\"type\":\"Numbers\",\"name\":\"";
        text.append(name).append("\",\"").append(c.field).append("\":").append(c.value).append("}");
        // A bad field does not sink its asset: the asset still loads and counts as 1, with the
        // field at its default.
        ASSERT_EQ(Assets::LoadText(text, "numbers.json"), 1);
        auto* a = Assets::Get<Numbers>(name);
        EXPECT_EQ(a->whole, 1);
        EXPECT_EQ(a->real, 1.0f);
        EXPECT_EQ(a->list, std::vector<int>{1});
        EXPECT_EQ(a->reals, std::vector<float>{1.0f});
        EXPECT_EQ(a->point.x, 1.0f);
        EXPECT_EQ(a->size, Size::Small);
        // For size the value alone proves nothing: 4294967296 is 2^32, which would narrow to 0,
        // and that is Small, the default. The logged error is what shows the refusal.
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file 'numbers.json', asset '" + name +
                                                         "', field '" + c.field + "'"));
    }
    // The largest values that fit are read as they are.
    ASSERT_EQ(Assets::LoadText(R"({"type":"Numbers","name":"edge","whole":-2147483648,"real":3.4e38,
                                   "list":[2147483647],"size":1})",
                               "numbers.json"),
              1);
    auto* edge = Assets::Get<Numbers>("edge");
    EXPECT_EQ(edge->whole, -2147483648);
    EXPECT_EQ(edge->real, 3.4e38f);
    EXPECT_EQ(edge->list, std::vector<int>{2147483647});
    EXPECT_EQ(edge->size, Size::Large);
}

TEST_F(AssetFileTest, ATypeThatIsNotATextIsSaidSo) {
    EXPECT_EQ(Assets::LoadText(R"({"type": 5, "name": "five"})", "typed.json"), 0);
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Error, "Asset file 'typed.json': the \"type\" of an asset is not a text"));
    // Without this, the error from the first load would still be in the log during the second
    // check.
    Debug::ClearRecent();
    EXPECT_EQ(Assets::LoadText(R"({"name": "none"})", "typed.json"), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file 'typed.json': an asset has no \"type\""));
}

} // namespace
