// A short, fixed-seed mutation run of each fuzz target (tools/fuzz/FuzzTargets.h), from the same real
// files that seed the libFuzzer programs. Every run mutates the same inputs in the same order, so a
// failure here reproduces exactly; a crash, a sanitizer report or a target's broken promise fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

// Mutated inputs per target, on top of the seeds themselves.
constexpr int Mutations = 1500;
constexpr std::size_t MaxInput = 1 << 20;

std::vector<std::string> Seeds(const fuzz::Target& target) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : target.seedFolders) {
        const std::filesystem::path root = std::filesystem::path(BRIMFUL_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        seeds.push_back(text.str());
    }
    return seeds;
}

// Tokens a loader treats specially: structure, numbers at and past the edges of their fields, SVG sizes.
const std::vector<std::string> Tokens = {
    "[",
    "]",
    "{",
    "}",
    "\"",
    ",",
    ":",
    "null",
    "true",
    "0",
    "-1",
    "1.5",
    "2147483648",
    "99999999999",
    "18446744073709551616",
    "1e300",
    "-1e400",
    "\"\\u0000\"",
    "\"\\ud800\"",
    "\"type\":5",
    "\"name\":\"\"",
    "<svg ",
    " width=\"",
    " height=\"",
    " viewBox=\"0 0 ",
    "99999999",
    "in\"",
    "%\"",
    "'",
    ">",
};

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    std::string Mutate(std::string text, const std::vector<std::string>& seeds) {
        const int steps = 1 + Below(4);
        for (int i = 0; i < steps; ++i)
            Step(text, seeds);
        if (text.size() > MaxInput) text.resize(MaxInput);
        return text;
    }

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::size_t At(const std::string& text) { return text.empty() ? 0 : rng_() % (text.size() + 1); }

    void Step(std::string& text, const std::vector<std::string>& seeds) {
        switch (Below(8)) {
        case 0: // flip one bit
            if (!text.empty()) text[rng_() % text.size()] ^= static_cast<char>(1 << Below(8));
            break;
        case 1: // one byte becomes any byte
            if (!text.empty()) text[rng_() % text.size()] = static_cast<char>(Below(256));
            break;
        case 2: // a token goes in
            text.insert(At(text), Tokens[static_cast<std::size_t>(Below(static_cast<int>(Tokens.size())))]);
            break;
        case 3: { // a short range goes
            if (text.empty()) break;
            std::size_t from = rng_() % text.size();
            text.erase(from, 1 + rng_() % 16);
            break;
        }
        case 4: { // a range is copied elsewhere
            if (text.empty()) break;
            std::size_t from = rng_() % text.size();
            std::string piece = text.substr(from, 1 + rng_() % 64);
            text.insert(At(text), piece);
            break;
        }
        case 5: { // the tail of another seed
            const std::string& other = seeds[rng_() % seeds.size()];
            std::size_t cut = At(text);
            std::size_t from = other.empty() ? 0 : rng_() % other.size();
            text = text.substr(0, cut) + other.substr(from);
            break;
        }
        case 6: { // nesting around the whole text, sometimes past the loaders' limit
            const std::size_t depth = 1 + rng_() % 400;
            text = std::string(depth, '[') + text + std::string(depth, ']');
            break;
        }
        case 7: { // a member's value becomes a list nested deep enough to exhaust any recursive walk of it
            std::vector<std::size_t> colons;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == ':') colons.push_back(i);
            if (colons.empty()) break;
            const std::size_t at = colons[rng_() % colons.size()] + 1;
            const std::size_t depth = 300000;
            text.insert(at, std::string(depth, '[') + std::string(depth, ']') + ",\"_deep\":");
            break;
        }
        }
    }

    std::mt19937 rng_;
};

void ShortMutationRun(const std::string& name, int mutations = Mutations) {
    const fuzz::Target* found = nullptr;
    for (const fuzz::Target& t : fuzz::Targets())
        if (name == t.name) found = &t;
    ASSERT_NE(found, nullptr) << "no fuzz target is named " << name;
    const fuzz::Target& target = *found;
    const std::vector<std::string> seeds = Seeds(target);
    ASSERT_FALSE(seeds.empty()) << "no seed files for " << target.name;
    for (const std::string& seed : seeds)
        target.run(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    target.run(nullptr, 0);

    Mutator mutator(20270101u + static_cast<std::uint32_t>(name.size()));
    for (int i = 0; i < mutations; ++i) {
        const std::string input = mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], seeds);
        target.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
}

TEST(FuzzTargets, SaveRecordSurvivesAShortMutationRun) {
    ShortMutationRun("save_record");
}
TEST(FuzzTargets, PreferencesFileSurvivesAShortMutationRun) {
    ShortMutationRun("preferences");
}
TEST(FuzzTargets, DataAssetsSurviveAShortMutationRun) {
    ShortMutationRun("data_assets");
}
TEST(FuzzTargets, SvgHeaderChecksSurviveAShortMutationRun) {
    ShortMutationRun("svg_header");
}

TEST(FuzzTargets, NotificationsFileSurvivesAShortMutationRun) {
    ShortMutationRun("notifications_file");
}
TEST(FuzzTargets, ServiceSwitchesFileSurvivesAShortMutationRun) {
    ShortMutationRun("service_switches");
}
TEST(FuzzTargets, ItemTablesSurviveAShortMutationRun) {
    ShortMutationRun("item_tables");
}
TEST(FuzzTargets, RecipesSurviveAShortMutationRun) {
    ShortMutationRun("recipes");
}

TEST(FuzzTargets, SpriteCacheSizesSurviveAShortMutationRun) {
    ShortMutationRun("sprite_cache_sizes");
}
TEST(FuzzTargets, SpriteCacheRastersSurviveAShortMutationRun) {
    ShortMutationRun("sprite_cache_raster");
}

TEST(FuzzTargets, EveryTargetHasItsRunAndItsSeeds) {
    EXPECT_EQ(fuzz::Targets().size(), 10u);
    for (const fuzz::Target& t : fuzz::Targets())
        EXPECT_FALSE(Seeds(t).empty()) << t.name;
}

} // namespace
