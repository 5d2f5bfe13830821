#pragma once
// Shaders are C++ functions that run on the CPU over a grid of output pixels.
//
// A CPU shader receives a ShaderPass: the material (its named parameters), the output grid, the region
// of that grid to shade and a buffer for the region's pixels. It reads textures through raw pixel views
// (pass.Texture("_MainTex")) and writes pass.output directly: no per-pixel virtual calls.
//
// Grid and screen: the grid covers the whole view of the camera that draws (or the destination of a
// Blit). Rows run from the top down, as in every PixelView. Cell (x, y) sits at screen position
// u = (x + 0.5) / gridWidth, v = 1 - (y + 0.5) / gridHeight. With `gridTexture` set, the grid is that
// texture's own texel grid, so a texture that covers the camera's view is read at texel (x, y) directly.
//
// Example (a threshold over the effect texture):
//   auto shader = Shader::Create("Threshold", [](ShaderPass& p) {
//       PixelView src = p.Texture("_MainTex");
//       if (src.empty()) return;
//       for (int y = 0; y < p.region.height; ++y) {
//           const Color32* in = src.row(p.region.y + y) + p.region.x;
//           Color32* out = p.output.row(y);
//           for (int x = 0; x < p.region.width; ++x) out[x] = in[x].a > 128 ? in[x] : Color32{};
//       }
//   });
//   shader->gridTexture = "_MainTex";
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PixelImage.h"

namespace engine {

class Material;

// How a shader's output combines with what is already drawn.
enum class BlendMode {
    Alpha,    // straight alpha over the target
    Additive, // colour added
    Multiply, // colour multiplied
    Opaque    // output replaces the target
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

struct ShaderPass {
    const Material* material = nullptr;
    int gridWidth = 0;
    int gridHeight = 0;
    RectInt region;   // in grid cells, y from the top
    PixelView output; // region.width x region.height; row 0 is the region's top row; starts transparent
    // The screen size in pixels of the view the grid covers.
    int viewPixelWidth = 0;
    int viewPixelHeight = 0;

    // A material texture's pixels (empty when unbound or empty).
    PixelView Texture(std::string_view name) const;
    float u(int gridX) const { return (gridX + 0.5f) / gridWidth; }
    float v(int gridY) const { return 1.0f - (gridY + 0.5f) / gridHeight; }
};

using ShaderFunction = std::function<void(ShaderPass&)>;

class Shader {
public:
    explicit Shader(std::string name, ShaderFunction function = {});
    static std::shared_ptr<Shader> Create(std::string name, ShaderFunction function);
    // Named shaders registered by the game; Find returns null (with a warning) for an unknown name.
    static void Register(std::shared_ptr<Shader> shader);
    static std::shared_ptr<Shader> Find(std::string_view name);

    const std::string& name() const { return name_; }
    bool isSupported() const { return static_cast<bool>(function); }

    ShaderFunction function;
    // Name of a material texture whose texel grid the output uses; empty: target pixels x resolutionScale.
    std::string gridTexture;
    float resolutionScale = 1.0f;
    BlendMode blend = BlendMode::Alpha;

private:
    std::string name_;
};

} // namespace engine
