// The sprite cache: sizes and rasters kept from an earlier run are taken (hit), what is not kept or was
// kept for another text is made and kept (miss, stale), what is damaged is never used and is made again,
// a folder that cannot be written means no cache with one line, and what is kept on disk is bounded.
#include "RenderTestSupport.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteCache.h"
#include "support/DeadProcess.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
                         "<rect width='64' height='32' rx='6' fill='#36c'/>"
                         "<circle cx='20' cy='16' r='10' fill='#fc3'/></svg>";
// The same picture in other colours (same size, same length of text).
const std::string kOtherSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
                              "<rect width='64' height='32' rx='6' fill='#c63'/>"
                              "<circle cx='20' cy='16' r='10' fill='#3cf'/></svg>";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}
std::uint64_t KeyOf(const std::string& svg) {
    return SpriteCache::Hash(svg.data(), svg.size());
}
// A size list as the cache writes it, holding `lines` ("<hash> <length> <width> <height>").
std::string SizeList(const std::vector<std::string>& lines) {
    std::string text = "brimful sprite sizes " + std::to_string(SpriteCache::FormatVersion) + "\n";
    for (const std::string& l : lines)
        text += l + "\n";
    return text + "checksum " + Hex(SpriteCache::Hash(text.data(), text.size())) + "\n";
}
std::string SizeLine(const std::string& svg, int w, int h) {
    return Hex(KeyOf(svg)) + " " + std::to_string(svg.size()) + " " + std::to_string(w) + " " +
           std::to_string(h);
}

// The pixels of a raster, row by row.
std::string Pixels(const SDL_Surface* s) {
    std::string out;
    if (!s) return out;
    for (int y = 0; y < s->h; ++y)
        out.append(static_cast<const char*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4);
    return out;
}

class SpriteCacheTest : public rt::RenderTest {
protected:
    void SetUp() override {
        rt::RenderTest::SetUp();
        root = (fs::temp_directory_path() / "brimful-sprite-cache-XXXXXX").string();
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        folder = root + "/sprite-cache";
        Debug::ClearRecent();
    }
    void TearDown() override {
        SpriteCache::Close();
        SpriteCache::SetRasterByteLimit(SpriteCache::MaxRasterBytes);
        DataFolder::SetFaultHook(nullptr);
        fs::remove_all(root);
        rt::RenderTest::TearDown();
    }
    std::string SizesPath() const { return folder + "/" + SpriteCache::SizesName; }

    // The raster a sprite of `svg` draws at 96 x 48 pixels (its pixels), as a fresh sprite makes it.
    std::string Drawn(const std::string& svg) {
        auto s = Sprite::FromSvg(svg, "picture", 64.0f);
        return Pixels(s->Image(96, 48, Color32(255, 255, 255, 255)).surface);
    }
    // The same with the cache closed: what the picture looks like when rasterised.
    std::string Rasterised(const std::string& svg) {
        const bool wasOpen = SpriteCache::IsOpen();
        SpriteCache::Close();
        std::string p = Drawn(svg);
        if (wasOpen) SpriteCache::Open(folder);
        return p;
    }

    std::string root, folder;
};

TEST_F(SpriteCacheTest, AMeasuredSizeIsKeptAndTheNextRunTakesItWithoutMeasuring) {
    SpriteCache::Open(folder);
    EXPECT_EQ(Sprite::FromSvg(kSvg, "picture")->rect().width, 64.0f);
    EXPECT_FALSE(fs::exists(SizesPath())); // written at the flush after the frame
    SpriteCache::Flush();
    ASSERT_TRUE(fs::exists(SizesPath()));
    EXPECT_NE(ReadAll(SizesPath()).find(SizeLine(kSvg, 64, 32)), std::string::npos);
    // A flush with nothing new writes nothing.
    const auto written = fs::last_write_time(SizesPath());
    fs::last_write_time(SizesPath(), written - std::chrono::hours(1));
    SpriteCache::Flush();
    EXPECT_EQ(fs::last_write_time(SizesPath()), written - std::chrono::hours(1));

    // The next run takes the kept size: one planted by hand shows it is not measured again.
    SpriteCache::Close();
    WriteAll(SizesPath(), SizeList({SizeLine(kSvg, 70, 40)}));
    SpriteCache::Open(folder);
    Rect r = Sprite::FromSvg(kSvg, "picture")->rect();
    EXPECT_EQ(r.width, 70.0f);
    EXPECT_EQ(r.height, 40.0f);
    // A text that changed since (same length, other content) is measured, and kept beside the old one.
    r = Sprite::FromSvg(kOtherSvg, "other")->rect();
    EXPECT_EQ(r.width, 64.0f);
    EXPECT_EQ(r.height, 32.0f);
    SpriteCache::Flush();
    const std::string list = ReadAll(SizesPath());
    EXPECT_NE(list.find(SizeLine(kSvg, 70, 40)), std::string::npos);
    EXPECT_NE(list.find(SizeLine(kOtherSvg, 64, 32)), std::string::npos);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache"), 0u);
}

TEST_F(SpriteCacheTest, ADamagedSizeListIsNotUsedAndIsWrittenAgain) {
    const std::string good = SizeList({SizeLine(kOtherSvg, 64, 32), SizeLine(kSvg, 70, 40)});
    std::string wrongSum = good;
    wrongSum[wrongSum.find(" 70 ") + 1] = '8'; // the planted 70 becomes 80, the checksum stays
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 12)},
        {"a wrong checksum", wrongSum},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff garbage", 20)},
        {"an empty file", ""},
        {"a size out of range", SizeList({SizeLine(kSvg, 0, 5000)})},
        {"a line of three fields", SizeList({Hex(KeyOf(kSvg)) + " 70 40"})},
        {"another format version", "brimful sprite sizes 999\n" + good.substr(good.find('\n') + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteCache::Close();
        fs::create_directories(folder);
        WriteAll(SizesPath(), c.text);
        Debug::ClearRecent();
        SpriteCache::Open(folder);
        const Rect r = Sprite::FromSvg(kSvg, "picture")->rect();
        EXPECT_EQ(r.width, 64.0f); // measured, never the damaged list's 70 / 80 / 0
        EXPECT_EQ(r.height, 32.0f);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache sizes"), 1u);
        // It is written whole again, and the next run reads it without a word.
        SpriteCache::Flush();
        SpriteCache::Close();
        Debug::ClearRecent();
        SpriteCache::Open(folder);
        int w = 0, h = 0;
        EXPECT_TRUE(SpriteCache::FindSize(kSvg, w, h));
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 32);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache"), 0u);
    }
}

TEST_F(SpriteCacheTest, AKeptRasterIsDrawnAsTheRasteriserWouldMakeIt) {
    InitDevice();
    const std::string reference = Rasterised(kSvg);
    ASSERT_EQ(reference.size(), 96u * 48u * 4u);
    SpriteCache::Open(folder);
    EXPECT_EQ(Drawn(kSvg), reference); // a miss: rasterised and kept
    const std::string path = SpriteCache::RasterPath(kSvg, 96, 48);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(Drawn(kSvg), reference); // a hit: read back to the byte

    // What is kept is what is drawn: a raster planted for the text shows through.
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 96, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(red, nullptr);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    SpriteCache::StoreRaster(kSvg, 96, 48, red);
    EXPECT_EQ(Drawn(kSvg), Pixels(red));
    SDL_FreeSurface(red);
    // A text that changed is another key: its own picture, not the one kept for the old text.
    const std::string other = Rasterised(kOtherSvg);
    EXPECT_NE(other, reference);
    EXPECT_EQ(Drawn(kOtherSvg), other);
    EXPECT_EQ(Drawn(kOtherSvg), other);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache"), 0u);
}

TEST_F(SpriteCacheTest, ADamagedRasterIsNeverShownAndIsMadeAgain) {
    InitDevice();
    const std::string reference = Rasterised(kSvg);
    SpriteCache::Open(folder);
    Drawn(kOtherSvg);
    Drawn(kSvg);
    const std::string path = SpriteCache::RasterPath(kSvg, 96, 48);
    const std::string whole = ReadAll(path);
    const std::string others = ReadAll(SpriteCache::RasterPath(kOtherSvg, 96, 48));
    ASSERT_EQ(whole.size(), others.size());
    std::string flipped = whole;
    flipped[whole.size() / 2] ^= 0x40; // one pixel off: the checksum no longer matches
    std::string garbage(whole.size(), '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 131 + 7);
    std::string bigger = whole.substr(0, 56) + whole; // the pixels no longer match the stated size
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"cut in the pixels", [&] { WriteAll(path, whole.substr(0, whole.size() / 2)); }},
        {"cut in the header", [&] { WriteAll(path, whole.substr(0, 20)); }},
        {"empty", [&] { WriteAll(path, ""); }},
        {"a wrong checksum", [&] { WriteAll(path, flipped); }},
        {"garbage", [&] { WriteAll(path, garbage); }},
        {"longer than its size", [&] { WriteAll(path, bigger); }},
        {"another picture's entry", [&] { WriteAll(path, others); }},
        {"a folder in its place",
         [&] {
             fs::remove(path);
             fs::create_directory(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        Debug::ClearRecent();
        EXPECT_EQ(Drawn(kSvg), reference);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "is damaged"), 1u);
        // Made again in its place: the next draw reads it without a word.
        EXPECT_EQ(ReadAll(path), whole);
        Debug::ClearRecent();
        EXPECT_EQ(Drawn(kSvg), reference);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache"), 0u);
    }
}

TEST_F(SpriteCacheTest, AFolderThatCannotBeWrittenMeansNoCacheAndOneLine) {
    InitDevice();
    const std::string reference = Rasterised(kSvg);
    const std::string other = Rasterised(kOtherSvg);
    struct Case {
        const char* what;
        std::function<void()> block;
    };
    const Case cases[] = {
        {"a file where the folder should be", [&] { WriteAll(folder, "not a folder"); }},
        {"the disk refusing the temporary file",
         [&] {
             DataFolder::SetFaultHook(
                 [](FileStep step, const std::string&) { return step == FileStep::OpenTemp; });
         }},
        {"the disk refusing the rename",
         [&] {
             DataFolder::SetFaultHook(
                 [](FileStep step, const std::string&) { return step == FileStep::Rename; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        c.block();
        Debug::ClearRecent();
        SpriteCache::Open(folder);
        EXPECT_EQ(Drawn(kSvg), reference);
        EXPECT_EQ(Drawn(kOtherSvg), other);
        EXPECT_EQ(Sprite::FromSvg(kOtherSvg, "other")->rect().width, 64.0f);
        SpriteCache::Flush();
        EXPECT_EQ(Drawn(kSvg), reference);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache"), 1u);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, "cannot be written"), 1u);
        EXPECT_FALSE(fs::exists(SpriteCache::RasterPath(kSvg, 96, 48)));
        EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0u);
        SpriteCache::Close();
        DataFolder::SetFaultHook(nullptr);
        fs::remove_all(folder);
    }
}

TEST_F(SpriteCacheTest, RastersOnDiskAreHeldToTheLimitAndTheLeastRecentlyUsedGoFirst) {
    InitDevice();
    SpriteCache::Open(folder);
    Drawn(kSvg);
    const std::uint64_t one = fs::file_size(SpriteCache::RasterPath(kSvg, 96, 48));
    SpriteCache::Close();
    fs::remove_all(folder);
    // Room for two and a half rasters of this size.
    SpriteCache::SetRasterByteLimit(one * 5 / 2);
    SpriteCache::Open(folder);
    const std::string a = kSvg, b = kOtherSvg, c = kSvg + " ", d = kOtherSvg + " ";
    Drawn(a);
    Drawn(b);
    // The file clock is coarse: the two are made to look an hour and half an hour old.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(SpriteCache::RasterPath(a, 96, 48), now - std::chrono::hours(1));
    fs::last_write_time(SpriteCache::RasterPath(b, 96, 48), now - std::chrono::minutes(30));
    Drawn(a); // a is used again: now b is the least recently used
    Drawn(c);
    EXPECT_TRUE(fs::exists(SpriteCache::RasterPath(a, 96, 48)));
    EXPECT_FALSE(fs::exists(SpriteCache::RasterPath(b, 96, 48)));
    EXPECT_TRUE(fs::exists(SpriteCache::RasterPath(c, 96, 48)));
    // In a later run the folder is counted again before the next raster is kept.
    SpriteCache::Close();
    SpriteCache::Open(folder);
    fs::last_write_time(SpriteCache::RasterPath(a, 96, 48), now - std::chrono::hours(2));
    Drawn(d);
    EXPECT_FALSE(fs::exists(SpriteCache::RasterPath(a, 96, 48)));
    EXPECT_TRUE(fs::exists(SpriteCache::RasterPath(c, 96, 48)));
    EXPECT_TRUE(fs::exists(SpriteCache::RasterPath(d, 96, 48)));
    std::uint64_t total = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".raster") total += e.file_size();
    EXPECT_LE(total, one * 5 / 2);
}

TEST_F(SpriteCacheTest, WritesLeftHalfDoneByAStoppedGameAreRemovedWhenTheFolderIsCounted) {
    InitDevice();
    const pid_t dead = testsupport::DeadProcessId();
    ASSERT_GT(dead, 0);
    fs::create_directories(folder);
    const std::string raster = fs::path(SpriteCache::RasterPath(kOtherSvg, 96, 48)).filename().string();
    const std::string stale[] = {folder + "/" + raster + ".tmp." + std::to_string(dead),
                                 SizesPath() + ".tmp." + std::to_string(dead)};
    const std::string live = SizesPath() + ".tmp." + std::to_string(getpid());
    for (const std::string& f : stale)
        WriteAll(f, "half");
    WriteAll(live, "half");
    SpriteCache::Open(folder);
    Drawn(kSvg);
    for (const std::string& f : stale)
        EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(live)); // this game's own is not touched
    fs::remove(live);
}

TEST_F(SpriteCacheTest, TheSizeListKeepsAtMostItsLimitAndWhatThisRunUsedStays) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < SpriteCache::MaxSizeEntries; ++i)
        lines.push_back(Hex(0x1000 + i) + " 100 10 10");
    lines.push_back(SizeLine(kSvg, 64, 32)); // one too many: the whole list is not trusted
    fs::create_directories(folder);
    WriteAll(SizesPath(), SizeList(lines));
    SpriteCache::Open(folder);
    int w = 0, h = 0;
    EXPECT_FALSE(SpriteCache::FindSize(kSvg, w, h));
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache sizes"), 1u);
    SpriteCache::Close();

    // A full list: the new entry and the old one used this run are kept, the last unused one goes.
    lines.pop_back();
    lines.back() = SizeLine(kSvg, 64, 32);
    WriteAll(SizesPath(), SizeList(lines));
    Debug::ClearRecent();
    SpriteCache::Open(folder);
    EXPECT_TRUE(SpriteCache::FindSize(kSvg, w, h));
    EXPECT_EQ(Sprite::FromSvg(kOtherSvg, "other")->rect().width, 64.0f);
    SpriteCache::Flush();
    const std::string list = ReadAll(SizesPath());
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), std::ptrdiff_t(SpriteCache::MaxSizeEntries) + 2);
    EXPECT_NE(list.find(SizeLine(kSvg, 64, 32)), std::string::npos);
    EXPECT_NE(list.find(SizeLine(kOtherSvg, 64, 32)), std::string::npos);
    EXPECT_NE(list.find(Hex(0x1000) + " 100 10 10"), std::string::npos);
    EXPECT_EQ(list.find(Hex(0x1000 + SpriteCache::MaxSizeEntries - 2) + " "), std::string::npos);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Sprite cache"), 0u);
}

} // namespace
