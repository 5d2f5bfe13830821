// Rasterises SVG files (or every .svg in the given folders, sorted by name) into one PNG contact sheet:
//   build/dev/tools/sprite_sheet [--cell PX] [--cols N] [--scale S] [--shapes FILE --ppu P] out.png
//   <svg|folder>...
// Each picture goes through the same SVG loader as the game (SDL2_image, IMG_LoadSizedSVG_RW) and sits
// centred in its own grid cell on a light backdrop. Without --scale a picture is fitted into the cell;
// with --scale it is drawn at S times its own size (shrunk only when it would not fit). With --shapes the
// colliders of a topping shapes file (world units about the picture's centre, P picture pixels per unit)
// are drawn over the pictures whose file names match the file's keys.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Shape {
    float circle = 0;                             // radius, when a circle
    std::vector<std::pair<float, float>> polygon; // world units, y up
};

bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::map<std::string, Shape> LoadShapes(const std::string& path) {
    std::map<std::string, Shape> shapes;
    std::string text;
    if (!ReadText(path, text)) {
        std::fprintf(stderr, "sprite_sheet: cannot read %s\n", path.c_str());
        return shapes;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        std::fprintf(stderr, "sprite_sheet: %s is not a JSON object\n", path.c_str());
        return shapes;
    }
    // The shapes sit in a "shapes" field when the file is written as a data asset.
    const nlohmann::json& table = doc.contains("shapes") ? doc["shapes"] : doc;
    for (auto& [name, entry] : table.items()) {
        Shape s;
        if (entry.contains("circle") && entry["circle"].is_number()) {
            s.circle = entry["circle"].get<float>();
        } else if (entry.contains("polygon") && entry["polygon"].is_array()) {
            for (auto& p : entry["polygon"])
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    s.polygon.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
        shapes[name] = s;
    }
    return shapes;
}

void Plot(SDL_Surface* s, int x, int y, Uint32 colour) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    row[x] = colour;
}

void Line(SDL_Surface* s, float x0, float y0, float x1, float y1, Uint32 colour) {
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        Plot(s, x, y, colour);
        Plot(s, x + 1, y, colour);
        Plot(s, x, y + 1, colour);
    }
}

// Pictures to draw: files as given, folders expanded to their .svg files sorted by name.
std::vector<fs::path> Inputs(int argc, char** argv, int first) {
    std::vector<fs::path> out;
    for (int i = first; i < argc; ++i) {
        fs::path p = argv[i];
        if (fs::is_directory(p)) {
            std::vector<fs::path> folder;
            for (auto& e : fs::directory_iterator(p))
                if (e.path().extension() == ".svg") folder.push_back(e.path());
            std::sort(folder.begin(), folder.end());
            out.insert(out.end(), folder.begin(), folder.end());
        } else {
            out.push_back(p);
        }
    }
    return out;
}

SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = (w > 0 && h > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return conv;
}

} // namespace

int main(int argc, char** argv) {
    int cell = 160;
    int cols = 0;
    float scale = 0;
    float ppu = 0;
    std::string shapesPath;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
        std::string opt = argv[i];
        if (i + 1 >= argc) break;
        if (opt == "--cell")
            cell = std::max(8, std::atoi(argv[i + 1]));
        else if (opt == "--cols")
            cols = std::max(1, std::atoi(argv[i + 1]));
        else if (opt == "--scale")
            scale = static_cast<float>(std::atof(argv[i + 1]));
        else if (opt == "--shapes")
            shapesPath = argv[i + 1];
        else if (opt == "--ppu")
            ppu = static_cast<float>(std::atof(argv[i + 1]));
        else {
            std::fprintf(stderr, "sprite_sheet: unknown option %s\n", opt.c_str());
            return 2;
        }
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: sprite_sheet [--cell PX] [--cols N] [--scale S] [--shapes FILE --ppu P] "
                             "out.png <svg|folder>...\n");
        return 2;
    }
    const std::string outPath = argv[i];
    const std::vector<fs::path> files = Inputs(argc, argv, i + 1);
    if (files.empty()) {
        std::fprintf(stderr, "sprite_sheet: no SVG files\n");
        return 2;
    }
    const std::map<std::string, Shape> shapes =
        shapesPath.empty() ? std::map<std::string, Shape>{} : LoadShapes(shapesPath);

    SDL_SetMainReady();
    // Each picture's own size, and with --scale the cell that holds the largest of them.
    std::vector<std::string> texts(files.size());
    std::vector<std::pair<int, int>> sizes(files.size(), {0, 0});
    int failures = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!ReadText(files[k].string(), texts[k])) {
            std::fprintf(stderr, "sprite_sheet: cannot read %s\n", files[k].c_str());
            ++failures;
            continue;
        }
        if (SDL_Surface* s = Rasterise(texts[k], 0, 0)) {
            sizes[k] = {s->w, s->h};
            SDL_FreeSurface(s);
        } else {
            std::fprintf(stderr, "sprite_sheet: %s does not render: %s\n", files[k].c_str(), IMG_GetError());
            ++failures;
        }
    }
    if (scale > 0 && cell == 160) {
        int largest = 0;
        for (auto [w, h] : sizes)
            largest = std::max(
                {largest, static_cast<int>(std::ceil(w * scale)), static_cast<int>(std::ceil(h * scale))});
        cell = std::clamp(largest + 16, 16, 2048);
    }
    const int n = static_cast<int>(files.size());
    if (cols <= 0) cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    const int rows = (n + cols - 1) / cols;
    const int gap = 4;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, cols * (cell + gap) + gap, rows * (cell + gap) + gap, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        std::fprintf(stderr, "sprite_sheet: sheet too large\n");
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 214, 206, 200));
    for (int k = 0; k < n; ++k) {
        SDL_Rect cellRect{gap + (k % cols) * (cell + gap), gap + (k / cols) * (cell + gap), cell, cell};
        SDL_FillRect(sheet, &cellRect, SDL_MapRGB(sheet->format, 246, 241, 234));
        auto [w, h] = sizes[k];
        if (w <= 0 || h <= 0) continue;
        const float inner = static_cast<float>(cell - 8);
        float f = scale > 0 ? scale : inner / static_cast<float>(std::max(w, h));
        f = std::min(f, inner / static_cast<float>(std::max(w, h)));
        const int rw = std::max(1, static_cast<int>(std::lround(w * f)));
        const int rh = std::max(1, static_cast<int>(std::lround(h * f)));
        SDL_Surface* pic = Rasterise(texts[k], rw, rh);
        if (!pic) continue;
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{cellRect.x + (cell - pic->w) / 2, cellRect.y + (cell - pic->h) / 2, pic->w, pic->h};
        SDL_BlitSurface(pic, nullptr, sheet, &dst);
        auto found = shapes.find(files[k].stem().string());
        if (found != shapes.end() && ppu > 0) {
            // World units about the picture's centre, y up, drawn at the picture's scale.
            const float cx = dst.x + pic->w * 0.5f, cy = dst.y + pic->h * 0.5f;
            const float u = ppu * static_cast<float>(pic->w) / static_cast<float>(w);
            const Uint32 colour = SDL_MapRGB(sheet->format, 20, 160, 60);
            const Shape& s = found->second;
            if (s.circle > 0) {
                for (int a = 0; a < 96; ++a) {
                    const float t0 = a * 6.2831853f / 96, t1 = (a + 1) * 6.2831853f / 96;
                    Line(sheet, cx + std::cos(t0) * s.circle * u, cy - std::sin(t0) * s.circle * u,
                         cx + std::cos(t1) * s.circle * u, cy - std::sin(t1) * s.circle * u, colour);
                }
            }
            for (std::size_t v = 0; v < s.polygon.size(); ++v) {
                auto [x0, y0] = s.polygon[v];
                auto [x1, y1] = s.polygon[(v + 1) % s.polygon.size()];
                Line(sheet, cx + x0 * u, cy - y0 * u, cx + x1 * u, cy - y1 * u, colour);
            }
        }
        SDL_FreeSurface(pic);
    }
    const int saved = IMG_SavePNG(sheet, outPath.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
        std::fprintf(stderr, "sprite_sheet: cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("sprite_sheet: %d pictures, %d x %d cells of %d px -> %s\n", n, cols, rows, cell,
                outPath.c_str());
    return failures == 0 ? 0 : 1;
}
