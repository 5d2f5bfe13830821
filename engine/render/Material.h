#pragma once
// A shader and its named parameters: textures, floats, colours, vectors and fixed-length arrays.
//
// Arrays take their length from the first set: a longer array later is cut to that length, a shorter
// one overwrites only its own entries. A material without a CPU shader draws its "_MainTex" tinted by
// "_Color" (meshes) or nothing special (sprites).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}
    Material(const Material&) = default;

    std::string name;
    std::shared_ptr<Shader> shader;
    int renderQueue = 3000;

    // Colour "_Color" and texture "_MainTex".
    Color color() const { return GetColor("_Color", Color::white()); }
    void setColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, Color c);
    Color GetColor(std::string_view name, Color fallback = Color::clear()) const;
    void SetVector(std::string_view name, Vector4 v);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // The raw texture pointer without touching the shared count (shaders call this per pass).
    Texture* FindTexture(std::string_view name) const;

    void SetFloatArray(std::string_view name, const std::vector<float>& values);
    const std::vector<float>& GetFloatArray(std::string_view name) const;
    void SetColorArray(std::string_view name, const std::vector<Color>& values);
    const std::vector<Color>& GetColorArray(std::string_view name) const;

    // Keywords (named on/off switches for shaders).
    void EnableKeyword(std::string_view k);
    void DisableKeyword(std::string_view k);
    bool IsKeywordEnabled(std::string_view k) const;

    // The blend of the shader, or Alpha without one.
    BlendMode blendMode() const { return shader ? shader->blend : BlendMode::Alpha; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V> using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;
    Map<float> floats_;
    Map<Color> colors_;
    Map<Vector4> vectors_;
    Map<std::shared_ptr<Texture>> textures_;
    Map<std::vector<float>> floatArrays_;
    Map<std::vector<Color>> colorArrays_;
    Map<bool> keywords_;
};

} // namespace engine
