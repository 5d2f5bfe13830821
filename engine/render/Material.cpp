/*
 * Keeps each kind of parameter in its own map from name to value, so a float and a colour may
 * share a name without clashing. Setters go through Put or PutArray, and getters through Lookup,
 * whose null result for an absent name becomes the fallback, a default value or an empty array.
 * Names are searched as string views, and a std::string is built only when a name is first stored.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {
template <class M> auto* Lookup(const M& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Overwrites in place when the name exists, so setting a parameter again every frame allocates no
// new key.
template <class M, class V> void Put(M& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

template <class T, class M> void PutArray(M& map, std::string_view name, const std::vector<T>& values) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), values);
        return;
    }
    // The stored length never changes here: with 4 entries stored, 6 values write the first 4, and
    // 2 values write entries 0 and 1 and leave 2 and 3 as they were. A first set with an empty
    // array fixes the length at 0.
    auto& stored = it->second;
    std::copy_n(values.begin(), std::min(values.size(), stored.size()), stored.begin());
}
} // namespace

// A texture set to null still counts, since its entry exists; keywords do not count.
bool Material::HasProperty(std::string_view n) const {
    return Lookup(floats_, n) || Lookup(colors_, n) || Lookup(vectors_, n) || Lookup(textures_, n) ||
           Lookup(floatArrays_, n) || Lookup(colorArrays_, n);
}

void Material::SetFloat(std::string_view n, float v) {
    Put(floats_, n, v);
}
float Material::GetFloat(std::string_view n, float fallback) const {
    auto* v = Lookup(floats_, n);
    return v ? *v : fallback;
}
void Material::SetColor(std::string_view n, Color c) {
    Put(colors_, n, c);
}
Color Material::GetColor(std::string_view n, Color fallback) const {
    auto* v = Lookup(colors_, n);
    return v ? *v : fallback;
}
void Material::SetVector(std::string_view n, Vector4 v) {
    Put(vectors_, n, v);
}
Vector4 Material::GetVector(std::string_view n) const {
    auto* v = Lookup(vectors_, n);
    return v ? *v : Vector4{};
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
    Put(textures_, n, std::move(t));
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    auto* v = Lookup(textures_, n);
    return v ? *v : nullptr;
}
Texture* Material::FindTexture(std::string_view n) const {
    auto* v = Lookup(textures_, n);
    return v ? v->get() : nullptr;
}

void Material::SetFloatArray(std::string_view n, const std::vector<float>& values) {
    PutArray(floatArrays_, n, values);
}
const std::vector<float>& Material::GetFloatArray(std::string_view n) const {
    // Static, so the reference returned for an absent name stays valid after the call.
    static const std::vector<float> empty;
    auto* v = Lookup(floatArrays_, n);
    return v ? *v : empty;
}
void Material::SetColorArray(std::string_view n, const std::vector<Color>& values) {
    PutArray(colorArrays_, n, values);
}
const std::vector<Color>& Material::GetColorArray(std::string_view n) const {
    static const std::vector<Color> empty;
    auto* v = Lookup(colorArrays_, n);
    return v ? *v : empty;
}

void Material::EnableKeyword(std::string_view k) {
    Put(keywords_, k, true);
}
void Material::DisableKeyword(std::string_view k) {
    // Stores false instead of erasing, which IsKeywordEnabled reads the same as a keyword never
    // set.
    Put(keywords_, k, false);
}
bool Material::IsKeywordEnabled(std::string_view k) const {
    auto* v = Lookup(keywords_, k);
    return v && *v;
}

} // namespace engine
