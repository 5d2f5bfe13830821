#pragma once
// The rendering module: draws every enabled camera in depth order, runs their post-image steps, then
// the overlay passes (the UI), and presents. Without an initialised device it still works out which
// renderers each camera sees, so visibility holds in every headless run.
//
// The host's part:
//   auto& r = engine.Module<Renderer>();
//   r.Init(window, w, h);        // window null: headless, software rendering into an image of w x h
//   r.Resize(w, h);              // on window size changes (window pixels)
//   r.HandleEvent(event);        // F12 saves a screenshot
//   r.SaveScreenshot("shot.png");
//   r.Shutdown();                // or let the engine destroy the module
//
// The content (what cameras and the UI draw on) is the largest area of the reference aspect (1080 x 1920
// portrait) that fits the window, centred: the rest of the window is black. Screen::width()/height() are
// the content's size in pixels; with the SDL renderer's logical size set to it, mouse and touch events
// arrive in content pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Color;
union SDL_Event;

namespace engine {

class Camera;
class Material;
class RenderTexture;
class GpuTexture;
class RetainedPass;
namespace draw {
struct BlitRecord;
struct NotedDraw;
struct TileMask;
} // namespace draw
struct DrawContext;

class Renderer : public EngineModule {
public:
    Renderer();
    ~Renderer() override;
    int order() const override { return 0; }

    // --- host
    bool Init(SDL_Window* window, int width = 540, int height = 960, bool vsync = true);
    void Resize(int windowWidth, int windowHeight);
    // Headless: saves now. Windowed: saved from the next frame before it is shown. False (logged) when the
    // picture did not reach the file whole: a missing folder, a full disk, a failed close.
    bool SaveScreenshot(const std::string& path);
    // Whether the last screenshot written reached its file (for a window's, known after the next frame).
    bool lastScreenshotSaved() const { return lastScreenshotSaved_; }
    // Renders the frame now into an image `scale` times the content's size (1..4) and saves it as a PNG;
    // the screen goes on at its own size from the next frame. Costs a rebuild of the device's textures.
    bool SaveScreenshotScaled(const std::string& path, int scale);
    // Window size changes call Resize; F12 (key down) saves "screenshot-<frame>.png" into
    // screenshotFolder. Returns true when the event was handled.
    bool HandleEvent(const SDL_Event& event);
    void Shutdown();

    bool initialised() const { return sdl_ != nullptr; }
    bool headless() const { return window_ == nullptr; }
    SDL_Renderer* sdl() const { return sdl_; }
    std::string screenshotFolder = ".";

    // Letterboxing of the content inside the window.
    Vector2Int referenceResolution{1080, 1920};
    void setLetterbox(bool on);
    bool letterbox() const { return letterbox_; }
    Vector2Int windowSize() const { return {windowWidth_, windowHeight_}; }
    // Content area in window pixels (origin top left).
    Rect contentRect() const { return content_; }
    // A window pixel (origin top left) as a screen point (content pixels, origin bottom left).
    Vector2 WindowToScreenPoint(Vector2 windowPixel) const;

    // Headless drawing writes the screen image directly for plain copies, fills and triangles (faster
    // than SDL's generic software blitters). Off: everything goes through SDL (tests compare the two).
    void setDirectDrawing(bool on);
    bool directDrawing() const { return direct_; }

    // The content as last drawn (RGBA, rows from the top). False without a device.
    bool ReadScreen(PixelImage& out);

    // A frame whose picture on the screen would be the same as the one shown is neither drawn nor
    // presented (on by default in a window; headless runs draw every frame unless switched on). What
    // each frame would draw is noted first (draw::FrameProbe); a frame is drawn when the notes differ
    // from the last drawn frame's, when something in them cannot be compared, after any window event,
    // and when a screenshot waits.
    void setSkipUnchangedFrames(bool on);
    bool skipUnchangedFrames() const { return skipSetting_ < 0 ? window_ != nullptr : skipSetting_ != 0; }
    // Frames left out so far because nothing on the screen changed.
    int64_t skippedFrames() const { return skippedFrames_; }
    // Whether the last frame was drawn (false: skipped as unchanged).
    bool lastFrameDrawn() const { return lastFrameDrawn_; }

    // Headless direct drawing: a frame redraws only the tiles of the screen where what it draws differs
    // from the last frame's (static sprites and UI elsewhere are not blended again). On by default; off:
    // every frame is drawn in full. Noting a frame first draws it once unseen, so in the frame where a
    // sprite's raster grows for a larger draw, the sprite's draws before that one already use the larger
    // raster (drawn once, they would from the next frame on).
    static bool redrawChangesOnly;

    // Statistics of the last frame.
    int drawnRenderers() const { return drawnRenderers_; }

    void OnRender() override;

    // --- used by renderers, the UI and Graphics
    static Renderer* Find();
    void DrawShaderRect(const Material& material, const DrawContext& ctx, float x0, float y0, float x1,
                        float y1);
    RenderTexture* GetTemporary(int width, int height);
    void ReleaseTemporary(RenderTexture* rt);

private:
    void RenderCamera(Camera& cam, int64_t pass);
    // The window's bars and anything no camera covers are cleared to black (unless the first screen
    // camera clears all of it anyway).
    void ClearScreen(const std::vector<Camera*>& cams);
    // `again`: the second drawing of a noted frame (OverlayPass::DrawOverlayAgain).
    void DrawOverlays(bool again = false);
    // Whether this frame's screen may be worked out first and left out when unchanged.
    bool MaySkip(const std::vector<Camera*>& cams) const;
    // The tiles of the screen image that this frame's notes change against the kept frame's; false
    // when the two cannot be compared draw by draw.
    bool MarkChanges(const std::vector<draw::NotedDraw>& notes);
    // Whether the shader outputs noted this frame are the kept frame's, pixel for pixel.
    bool ShadesAsKept() const;
    void UpdateContent();
    void FillTarget(SDL_Texture* target, const SDL_Rect& rect, const SDL_Color& c);
    RetainedPass* RetainedFor(Camera& cam);
    // Whether blit `b` covers all of `area` (target pixels) with opaque pixels.
    bool CoversOpaque(const draw::BlitRecord& b, const SDL_Rect& area);
    bool WriteScreenshot(const std::string& path);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr; // headless image
    int windowWidth_ = 540;
    int windowHeight_ = 960;
    bool letterbox_ = true;
    bool direct_ = true;
    Rect content_{0, 0, 540, 960};
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
    int drawnRenderers_ = 0;

    struct Temp {
        std::unique_ptr<RenderTexture> rt;
        bool inUse = false;
    };
    std::vector<Temp> temps_;
    std::unique_ptr<GpuTexture> shaderScratch_;
    PixelImage shaderOutput_;
    std::vector<uint32_t> shaderScaled_; // the output scaled to the screen, for direct drawing
    std::vector<std::unique_ptr<RetainedPass>> retained_; // texture cameras' kept passes
    struct OpaqueCheck {
        SDL_Surface* surface = nullptr; // held
        int part[4] = {0, 0, 0, 0};     // x, y, w, h in the surface
        bool opaque = false;
    };
    std::vector<OpaqueCheck> opaqueChecks_; // the last backdrops looked at

    int skipSetting_ = -1;   // -1: in a window only
    bool keptValid_ = false; // keptHash_ describes what the screen shows
    uint64_t keptHash_ = 0;
    int64_t skippedFrames_ = 0;
    bool lastFrameDrawn_ = false;
    // Shader outputs worked out while a frame was only noted, used again when it is drawn.
    struct NotedShade {
        const Material* material = nullptr;
        int region[4] = {0, 0, 0, 0};
        int grid[2] = {0, 0};
        float dst[4] = {0, 0, 0, 0};
        PixelImage output;
    };
    std::vector<NotedShade> notedShades_;
    std::size_t notedShadesUsed_ = 0;
    // The last drawn frame's notes and shader outputs, and the tiles this frame redraws.
    std::vector<draw::NotedDraw> keptNotes_;
    std::vector<NotedShade> keptShades_;
    std::unique_ptr<draw::TileMask> changedTiles_;
};

} // namespace engine
