// The renderer's own bilinear stretch against SDL's: every output pixel equal, for whole rows and for
// parts of rows, scaling up by two (its fast path), by other factors and down.
#include "engine/render/LinearStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace engine;

namespace {

struct Case {
    int w, h, dw, dh;
};

class LinearStretchMatchesSdl : public ::testing::TestWithParam<Case> {};

TEST_P(LinearStretchMatchesSdl, PixelForPixel) {
    const Case c = GetParam();
    // Random bytes, with clear and opaque runs as a shader's output has them.
    std::mt19937 rng(1234u + static_cast<unsigned>(c.w * 31 + c.dw));
    std::vector<uint32_t> src(static_cast<std::size_t>(c.w) * c.h);
    for (std::size_t i = 0; i < src.size(); ++i) {
        uint32_t p = rng();
        if (i % 7 < 2) p &= 0x00FFFFFFu;
        if (i % 11 == 3) p |= 0xFF000000u;
        src[i] = p;
    }
    std::vector<uint32_t> expected(static_cast<std::size_t>(c.dw) * c.dh);
    SDL_Surface* in =
        SDL_CreateRGBSurfaceWithFormatFrom(src.data(), c.w, c.h, 32, c.w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), c.dw, c.dh, 32, c.dw * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(in && out);
    ASSERT_EQ(SDL_SoftStretchLinear(in, nullptr, out, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(in);
    SDL_FreeSurface(out);

    LinearStretch stretch;
    ASSERT_TRUE(stretch.Setup(c.w, c.h, c.dw, c.dh));
    std::vector<uint32_t> row(static_cast<std::size_t>(c.dw));
    int wrong = 0;
    for (int y = 0; y < c.dh; ++y) {
        // The whole row, then a part of it starting and ending at odd places.
        const int parts[2][2] = {{0, c.dw}, {c.dw / 3 + 1, c.dw - c.dw / 4}};
        for (const auto& part : parts) {
            std::fill(row.begin(), row.end(), 0xDEADBEEFu);
            stretch.Row(src.data(), c.w, y, part[0], part[1], row.data());
            for (int x = part[0]; x < part[1]; ++x)
                if (row[static_cast<std::size_t>(x)] != expected[static_cast<std::size_t>(y) * c.dw + x] &&
                    ++wrong <= 5)
                    ADD_FAILURE() << "row " << y << " column " << x;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LinearStretchMatchesSdl,
                         ::testing::Values(Case{270, 480, 540, 960}, Case{37, 21, 74, 42}, Case{2, 2, 4, 4},
                                           Case{135, 240, 540, 960}, Case{100, 60, 233, 171},
                                           Case{64, 64, 40, 24}, Case{5, 9, 5, 9}));

// The columns an output range reads: everything outside them comes out of clear source texels only.
TEST(LinearStretch, ColumnsReadingCoverEveryOutputThatTouchesTheSourceColumns) {
    LinearStretch stretch;
    ASSERT_TRUE(stretch.Setup(50, 4, 117, 4));
    for (int c0 = 0; c0 < 50; c0 += 7) {
        const int c1 = std::min(49, c0 + 5);
        int first, end;
        stretch.ColumnsReading(c0, c1, first, end);
        // Source columns c0..c1 set, the rest zero: outputs outside [first, end) stay zero.
        std::vector<uint32_t> src(50 * 4, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = c0; x <= c1; ++x)
                src[static_cast<std::size_t>(y) * 50 + x] = 0xFFFFFFFFu;
        std::vector<uint32_t> row(117);
        stretch.Row(src.data(), 50, 1, 0, 117, row.data());
        for (int x = 0; x < 117; ++x) {
            if (x >= first && x < end) continue;
            EXPECT_EQ(row[static_cast<std::size_t>(x)], 0u) << x;
        }
        EXPECT_LT(first, end);
    }
}

} // namespace
