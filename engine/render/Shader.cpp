/*
 * Keeps named shaders in one process-wide map that shares ownership with its callers, and lets a
 * running pass look up its material's textures as pixel views.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Built on first use, so registering works even during static initialisation; std::less<> lets
// find take a string_view without making a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}
} // namespace

PixelView ShaderPass::Texture(std::string_view name) const {
    if (!material) return {};
    engine::Texture* t = material->FindTexture(name);
    return t ? t->ReadPixels() : PixelView{};
}

Shader::Shader(std::string name, ShaderFunction f) : function(std::move(f)), name_(std::move(name)) {}

std::shared_ptr<Shader> Shader::Create(std::string name, ShaderFunction function) {
    return std::make_shared<Shader>(std::move(name), std::move(function));
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // The move happens inside the assignment, after name() has given the key. A shader already
    // under that name is replaced.
    Registry()[shader->name()] = std::move(shader);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    if (it == reg.end()) {
        Debug::LogWarning("Shader not found: " + std::string(name));
        return nullptr;
    }
    return it->second;
}

} // namespace engine
