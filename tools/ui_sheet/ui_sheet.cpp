// Rasterises SVG art the way the game does (SDL2_image's built-in SVG loader) and lays the pictures out
// on one contact sheet, so a set of UI files can be looked at together:
//   ui_sheet -o sheet.png [--scale S] [--width W] [--bg checker|light|dark|#rrggbb]
//            [--under base.svg] [--size WxH] [--tint #rrggbb] file.svg...
// Each picture is drawn at its own size (the width/height or viewBox of the file) times the scale,
// or at --size when given (the size the game stretches it to). --under draws another picture first, at
// its own size, beneath every file, centred on it (an icon on its button). The file's name is written under
// it when a font is found. --tint multiplies every picture by a colour, as the game tints an Image. The tool
// also warns about what the game's loader leaves out (text, <use>, <style>, filters, masks, clip paths) and
// about pictures that come out empty.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Filled by ParseArgs and then only read; each default below stands when its flag is not given.
struct Options {
    std::string out;
    // With the default, a picture of 200x100 is rasterised at 100x50.
    float scale = 0.5f;
    int width = 2000;
    std::string bg = "checker";
    std::string under;
    // Zero means that each file's own size is used. A given size is still multiplied by the scale,
    // so 300x80 at 0.5 comes out as 150x40.
    int sizeW = 0;
    int sizeH = 0;
    bool tinted = false;
    Uint8 tint[3] = {255, 255, 255};
    std::vector<std::string> files;
};

// Holds plain pointers with no destructor, so copying one into the vector does not duplicate the
// surfaces. MakeSheet frees both surfaces once they are drawn on the sheet.
struct Picture {
    std::string name;
    SDL_Surface* surface = nullptr;
    // Stays null when no font was opened, so both the layout and the drawing check it first.
    SDL_Surface* label = nullptr;
    int x = 0;
    int y = 0;
};

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// The value of attribute `name` in the root element `root`, or "" when it has none.
std::string Attribute(const std::string& root, const std::string& name) {
    std::size_t at = 0;
    while ((at = root.find(name, at)) != std::string::npos) {
        // White space must come before the name, or a longer attribute would match by its tail: a
        // search for "width" would stop at "stroke-width".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(root[at - 1]));
        std::size_t i = at + name.size();
        while (i < root.size() && std::isspace(static_cast<unsigned char>(root[i])))
            ++i;
        if (starts && i < root.size() && root[i] == '=') {
            const std::size_t open = root.find('"', i);
            const std::size_t close = open == std::string::npos ? open : root.find('"', open + 1);
            if (close != std::string::npos) return root.substr(open + 1, close - open - 1);
        }
        // Step past the rejected match so that the next search moves forward instead of finding
        // the same place again.
        at += name.size();
    }
    return "";
}

// The picture's own size: the root element's width/height, else its viewBox.
bool SvgSize(const std::string& text, float& w, float& h) {
    const std::size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    // Cutting the text at the end of the root tag keeps the width and height of inner elements out
    // of the search.
    const std::string root = text.substr(open, close - open);
    const std::string width = Attribute(root, "width");
    const std::string height = Attribute(root, "height");
    if (!width.empty() && !height.empty()) {
        // strtof reads the leading number and ignores what follows, so "24px" gives 24. Text
        // without a number gives 0 and falls through to the viewBox.
        w = std::strtof(width.c_str(), nullptr);
        h = std::strtof(height.c_str(), nullptr);
        if (w > 0 && h > 0) return true;
    }
    std::string box = Attribute(root, "viewBox");
    // A viewBox may separate its numbers with commas: "0,0,48,24" becomes "0 0 48 24", which gives
    // w = 48 and h = 24.
    std::replace(box.begin(), box.end(), ',', ' ');
    float x = 0, y = 0;
    // w and h may already have been changed when this returns false, so callers must set their own
    // fallback; both in MakeSheet use 256.
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4) return w > 0 && h > 0;
    return false;
}

// What the game's loader does not draw.
void Lint(const std::string& name, const std::string& text) {
    static const char* unsupported[] = {"<text",   "<use",     "<symbol", "<style",    "<filter",
                                        "filter=", "<mask",    "mask=",   "<clipPath", "clip-path",
                                        "<image",  "<pattern", "<marker", "<tspan"};
    // A plain substring search over the whole file, giving at most one warning per word. These
    // warnings are not counted as problems and leave the exit code alone.
    for (const char* word : unsupported) {
        if (text.find(word) != std::string::npos)
            std::fprintf(stderr, "warning: %s uses '%s', which the game's SVG loader does not draw\n",
                         name.c_str(), word);
    }
}

SDL_Surface* Rasterise(const std::string& text, int w, int h) {
    // The stream reads straight from the string's memory without copying it, so the text has to
    // stay alive until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) return nullptr;
    // IsEmpty and EdgesTouched read each pixel as a 32-bit value with alpha in the top byte, which
    // this format guarantees. The caller owns the returned surface.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return conv;
}

bool IsEmpty(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool empty = true;
    // The outer condition ends the scan as soon as one pixel with any alpha is found; the inner
    // break only leaves the row.
    for (int y = 0; y < s->h && empty; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0) {
                empty = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return empty;
}

// Which sides of the picture have visible paint in their outermost pixels: art cut off by its box
// shows up here (full-bleed backdrops reach all four on purpose).
std::string EdgesTouched(SDL_Surface* s) {
    SDL_LockSurface(s);
    auto alpha = [&](int x, int y) {
        // The pitch is counted in bytes and may include padding, so the row offset is added to a
        // byte pointer before the cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        return static_cast<int>(row[x] >> 24);
    };
    // Alpha must exceed this, on a scale of 0 to 255, so the faint rim of a smoothed edge is not
    // reported as cut-off art.
    const int seen = 96;
    bool top = false, bottom = false, left = false, right = false;
    for (int x = 0; x < s->w; ++x) {
        top = top || alpha(x, 0) > seen;
        bottom = bottom || alpha(x, s->h - 1) > seen;
    }
    for (int y = 0; y < s->h; ++y) {
        left = left || alpha(0, y) > seen;
        right = right || alpha(s->w - 1, y) > seen;
    }
    SDL_UnlockSurface(s);
    std::string sides;
    // Each name brings its own leading space, so the result can follow the colon in MakeSheet's
    // note directly; an empty string means no side is touched.
    if (top) sides += " top";
    if (bottom) sides += " bottom";
    if (left) sides += " left";
    if (right) sides += " right";
    return sides;
}

void FillBackground(SDL_Surface* sheet, const std::string& bg) {
    if (bg == "checker") {
        const Uint32 a = SDL_MapRGB(sheet->format, 0xC8, 0xC8, 0xD0);
        const Uint32 b = SDL_MapRGB(sheet->format, 0x9A, 0x9A, 0xA6);
        for (int y = 0; y < sheet->h; y += 16) {
            for (int x = 0; x < sheet->w; x += 16) {
                SDL_Rect r{x, y, 16, 16};
                // Tiles alternate by the parity of column plus row: the one at (0, 0) has sum 0
                // and takes b, the one at (16, 0) has sum 1 and takes a. SDL clips tiles that run
                // over the right or bottom edge.
                SDL_FillRect(sheet, &r, ((x / 16 + y / 16) % 2) ? a : b);
            }
        }
        return;
    }
    // The light colour is also what any unrecognised background name gets.
    Uint8 r = 0xFF, g = 0xF2, b = 0xE6;
    if (bg == "dark") {
        r = 0x2A;
        g = 0x22;
        b = 0x30;
    } else if (bg.size() == 7 && bg[0] == '#') {
        // The casts keep the low byte of each shift: "#2a2230" shifted by 8 is 0x2a22, which
        // leaves 0x22 for green.
        const unsigned long v = std::strtoul(bg.c_str() + 1, nullptr, 16);
        r = static_cast<Uint8>(v >> 16);
        g = static_cast<Uint8>(v >> 8);
        b = static_cast<Uint8>(v);
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, r, g, b));
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i onto the value, so the loop does not read it again as an option or a file; null
        // when the flag is the last argument.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "-o") {
            const char* v = next();
            if (!v) return false;
            o.out = v;
        } else if (a == "--scale") {
            const char* v = next();
            if (!v) return false;
            o.scale = std::strtof(v, nullptr);
        } else if (a == "--width") {
            const char* v = next();
            if (!v) return false;
            o.width = std::atoi(v);
        } else if (a == "--bg") {
            const char* v = next();
            if (!v) return false;
            o.bg = v;
        } else if (a == "--under") {
            const char* v = next();
            if (!v) return false;
            o.under = v;
        } else if (a == "--size") {
            const char* v = next();
            if (!v || std::sscanf(v, "%dx%d", &o.sizeW, &o.sizeH) != 2) return false;
        } else if (a == "--tint") {
            const char* v = next();
            if (!v || v[0] != '#' || std::strlen(v) != 7) return false;
            const unsigned long c = std::strtoul(v + 1, nullptr, 16);
            o.tint[0] = static_cast<Uint8>(c >> 16);
            o.tint[1] = static_cast<Uint8>(c >> 8);
            o.tint[2] = static_cast<Uint8>(c);
            o.tinted = true;
        } else {
            o.files.push_back(a);
        }
    }
    // strtof and atoi return 0 for text that is not a number, so a bad scale or width is also
    // rejected here and leads to the usage message.
    return !o.out.empty() && !o.files.empty() && o.scale > 0.0f && o.width > 0;
}

// Takes the first candidate that opens. A null result is allowed and just leaves the sheet without
// names.
TTF_Font* OpenFont() {
    const char* candidates[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const char* path : candidates) {
        if (TTF_Font* f = TTF_OpenFont(path, 16)) return f;
    }
    return nullptr;
}

int MakeSheet(const Options& o, TTF_Font* font);

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: ui_sheet -o sheet.png [--scale S] [--width W] "
                     "[--bg checker|light|dark|#rrggbb] [--under base.svg] [--size WxH] [--tint #rrggbb] "
                     "file.svg...\n");
        return 2;
    }
    // No subsystem is requested because the work is done on surfaces in memory, without a window.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    TTF_Font* font = OpenFont();

    const int result = MakeSheet(o, font);
    // The font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return result;
}

namespace {

// Works in three passes: rasterise every file, place the pictures in rows, then draw them. The
// sheet's size is known only after the second pass, so all surfaces are held until then.
int MakeSheet(const Options& o, TTF_Font* font) {
    std::string underText;
    if (!o.under.empty() && !ReadFile(o.under, underText)) {
        std::fprintf(stderr, "error: cannot read %s\n", o.under.c_str());
        return 1;
    }

    std::vector<Picture> pictures;
    int problems = 0;
    for (const std::string& path : o.files) {
        std::string text;
        const std::string name = std::filesystem::path(path).filename().string();
        if (!ReadFile(path, text)) {
            std::fprintf(stderr, "error: cannot read %s\n", path.c_str());
            // A file that fails is skipped and counted, so the others still reach the sheet and
            // the exit code reports the trouble.
            ++problems;
            continue;
        }
        Lint(name, text);
        float w = 0, h = 0;
        if (o.sizeW > 0) {
            w = static_cast<float>(o.sizeW);
            h = static_cast<float>(o.sizeH);
        } else if (!SvgSize(text, w, h)) {
            std::fprintf(stderr, "warning: %s has no width/height or viewBox; drawn at 256x256\n",
                         name.c_str());
            w = h = 256;
        }
        // Adding 0.5 before the cast rounds to nearest: 25 at 0.5 gives 12.5 + 0.5 = 13. The
        // minimum of 1 keeps a tiny picture from getting a zero size.
        const int pw = std::max(1, static_cast<int>(w * o.scale + 0.5f));
        const int ph = std::max(1, static_cast<int>(h * o.scale + 0.5f));
        SDL_Surface* art = Rasterise(text, pw, ph);
        if (!art) {
            std::fprintf(stderr, "error: %s does not load: %s\n", name.c_str(), IMG_GetError());
            ++problems;
            continue;
        }
        if (IsEmpty(art)) {
            std::fprintf(stderr, "warning: %s comes out empty\n", name.c_str());
            ++problems;
        }
        // Checked before the base picture is put beneath, so the note concerns the file's own art.
        const std::string edges = EdgesTouched(art);
        if (!edges.empty())
            std::fprintf(stderr, "note: %s reaches its edge:%s\n", name.c_str(), edges.c_str());
        Picture p;
        p.name = name;
        if (!underText.empty()) {
            float bw = 0, bh = 0;
            if (!SvgSize(underText, bw, bh)) bw = bh = 256;
            // The base is asked for at no less than the art's size: a 200x60 button at 0.5 would
            // be 100x30, but under a 48x48 icon it becomes 100x48.
            const int basew = std::max(pw, static_cast<int>(bw * o.scale + 0.5f));
            const int baseh = std::max(ph, static_cast<int>(bh * o.scale + 0.5f));
            if (SDL_Surface* base = Rasterise(underText, basew, baseh)) {
                SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
                SDL_Rect at{(base->w - pw) / 2, (base->h - ph) / 2, pw, ph};
                SDL_BlitSurface(art, nullptr, base, &at);
                SDL_FreeSurface(art);
                // The combined picture takes the art's place, so a tint later colours the base
                // too. If the base does not render, the art goes on alone.
                art = base;
            }
        }
        p.surface = art;
        if (font) {
            SDL_Color ink{0x20, 0x10, 0x20, 0xFF};
            p.label = TTF_RenderUTF8_Blended(font, name.c_str(), ink);
        }
        std::printf("%-28s %4dx%-4d (at %.2f: %dx%d)\n", name.c_str(), static_cast<int>(w),
                    static_cast<int>(h), o.scale, pw, ph);
        pictures.push_back(p);
    }
    if (pictures.empty()) return 1;

    // Shelf layout: left to right, a new row when the next picture does not fit.
    const int pad = 16;
    const int labelH = font ? 22 : 0;
    int x = pad, y = pad, rowH = 0, sheetW = 0;
    for (Picture& p : pictures) {
        const int cellW = std::max(p.surface->w, p.label ? p.label->w : 0);
        // The first test keeps a picture wider than the sheet from wrapping when its row is still
        // empty. With a width of 2000, a cell of 480 at x = 1516 needs 2012 and moves to the next
        // row.
        if (x > pad && x + cellW + pad > o.width) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        p.x = x;
        p.y = y;
        x += cellW + pad;
        rowH = std::max(rowH, p.surface->h + labelH);
        // x already includes the padding after the cell, so the sheet is as wide as its longest
        // row, which may be less or more than the requested width.
        sheetW = std::max(sheetW, x);
    }
    const int sheetH = y + rowH + pad;

    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_ARGB8888);
    FillBackground(sheet, o.bg);
    for (Picture& p : pictures) {
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
        // Each channel is scaled by tint / 255, so 200 under a tint of 128 becomes about 100.
        // Labels are separate surfaces and keep their ink colour.
        if (o.tinted) SDL_SetSurfaceColorMod(p.surface, o.tint[0], o.tint[1], o.tint[2]);
        SDL_Rect dst{p.x, p.y, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface, nullptr, sheet, &dst);
        if (p.label) {
            SDL_Rect ld{p.x, p.y + p.surface->h + 2, p.label->w, p.label->h};
            SDL_BlitSurface(p.label, nullptr, sheet, &ld);
            SDL_FreeSurface(p.label);
        }
        SDL_FreeSurface(p.surface);
    }
    const int saved = IMG_SavePNG(sheet, o.out.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
        std::fprintf(stderr, "error: cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("wrote %s (%dx%d, %zu pictures)\n", o.out.c_str(), sheetW, sheetH, pictures.size());
    // The sheet has been written even when the result is 3, which sets it apart from 1, where no
    // sheet was saved.
    return problems == 0 ? 0 : 3;
}

} // namespace
