#pragma once
// Bilinear scaling of 32-bit pixels, bit for bit as SDL's software stretch (SDL_SoftStretchLinear)
// scales them, one output row at a time and only over the columns asked for. Each of the four bytes of
// a pixel is filtered on its own, so the byte order does not matter.
//
// SDL's rule: 16.16 fixed-point sample positions at the pixel centres, 7-bit weights, the two source
// rows mixed first and that mixed across, rounded down once at the end; samples before the first or
// past the last source pixel take the edge pixel.
#include <cstdint>
#include <vector>

namespace engine {

class LinearStretch {
public:
    // Sets up scaling a w x h source to dw x dh. False (nothing set up) when either source side is
    // under 2 pixels or an output side is empty: SDL scales those its own way.
    bool Setup(int w, int h, int dw, int dh);
    int width() const { return dw_; }
    int height() const { return dh_; }

    // The source rows output row y mixes (equal at the edges) and the second one's weight (0..128).
    int RowAbove(int y) const { return rows_[static_cast<std::size_t>(y)].r0; }
    int RowBelow(int y) const { return rows_[static_cast<std::size_t>(y)].r1; }
    // The output columns that read any of source columns [c0, c1]: [first, end).
    void ColumnsReading(int c0, int c1, int& first, int& end) const;

    // Output row y, columns [x0, x1), into out[x0 .. x1) (out holds the whole output row). `src` is the
    // source's first row and `pitch` its row length in pixels.
    void Row(const uint32_t* src, int pitch, int y, int x0, int x1, uint32_t* out);

private:
    struct RowPick {
        int r0, r1, frac;
    };
    int w_ = 0, h_ = 0, dw_ = 0, dh_ = 0;
    bool doubled_ = false; // dw == 2w: the weights alternate 96/32 and 32/96
    std::vector<RowPick> rows_;
    std::vector<int> col_, frac_;   // per output column: the left source column and the right one's weight
    std::vector<int> firstAtLeast_; // per source column c (and w): the first output column whose col_ >= c
    std::vector<uint16_t> mixed_;   // the two source rows mixed, unrounded, 4 per pixel (w + 4 pixels)
};

} // namespace engine
