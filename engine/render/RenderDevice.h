#pragma once
// The SDL renderer shared by everything that draws. Internal to the render and UI folders.
//
// Textures are made on the device lazily. When the device goes away (shutdown, a new engine in the
// same process) its generation changes and every texture made before knows its SDL texture is gone.
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderTexture;
namespace draw {
struct BlitRecorder;
struct FrameProbe;
struct TileMask;
} // namespace draw

struct RenderDevice {
    SDL_Renderer* sdl = nullptr;
    uint64_t generation = 1;
    // Where "the screen" is: null for the window, the back buffer texture in headless runs.
    SDL_Texture* screenTarget = nullptr;
    // The software renderer: colour modulation is slow there, so tints are baked into textures.
    bool software = false;
    // Headless: the screen image, drawn into directly, and where the content sits in it.
    SDL_Surface* directScreen = nullptr;
    int directOffsetX = 0;
    int directOffsetY = 0;
    int screenWidth = 540;
    int screenHeight = 960;
    // Headless: the render texture a camera is drawing into right now (its SDL texture is the render
    // target). Direct drawing writes its CPU copy; drawing through SDL first brings the SDL copy up to
    // date (draw::BeforeSdlDraw). `directSwitches` counts those hand-overs in the camera's pass.
    RenderTexture* directTexture = nullptr;
    SDL_Texture* directTextureTarget = nullptr;
    int directSwitches = 0;
    // Set while a retained pass notes its camera's blits instead of drawing them.
    draw::BlitRecorder* recorder = nullptr;
    // Set while the renderer works out what the screen's next picture would be: every draw on the
    // screen is noted in it (and, while it only notes, not drawn).
    draw::FrameProbe* probe = nullptr;
    // Headless: while set, direct drawing on the screen image writes only the marked tiles (what
    // changed since the last frame); a draw through SDL on the screen meanwhile sets `maskMissed`.
    draw::TileMask* writeMask = nullptr;
    bool maskMissed = false;

    // What each SDL texture holds, as a number: a new one for each texture made and whenever its pixels
    // are replaced, so two frames that draw the same numbers in the same places show the same picture.
    // 0 for a texture not known here.
    uint64_t TextureId(const SDL_Texture* tex) const {
        auto it = textureIds.find(tex);
        return it == textureIds.end() ? 0 : it->second;
    }
    void RenewTextureId(const SDL_Texture* tex) { textureIds[tex] = nextTextureId++; }
    void ForgetTexture(const SDL_Texture* tex) { textureIds.erase(tex); }
    std::unordered_map<const SDL_Texture*, uint64_t> textureIds;
    uint64_t nextTextureId = 1;
};

RenderDevice& Device();

// An SDL texture that belongs to one device generation.
class GpuTexture {
public:
    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() { Reset(); }
    // Null when none was made or the device it was made on is gone.
    SDL_Texture* get() const;
    void Set(SDL_Texture* tex);
    void Reset();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Texture* tex_ = nullptr;
    uint64_t generation_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
