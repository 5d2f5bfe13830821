#include "gameplay/CocktailInfoSO.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

namespace {

// Reads every element of a list field with the reader's own parsing of one value, so a list element
// accepts what a single field of that kind accepts and its errors name the element.
template <class T, class ReadOne>
void ReadList(const engine::AssetReader& reader, const char* field, std::vector<T>& out, ReadOne readOne) {
    nlohmann::json list;
    if (!reader.Read(field, list)) return;
    if (!list.is_array()) {
        reader.Error(field, "expected a list");
        return;
    }
    std::vector<T> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string key = std::string(field) + "[" + std::to_string(i) + "]";
        nlohmann::json one = nlohmann::json::object();
        one[key] = list[i];
        engine::AssetReader element(one, reader.file(), reader.asset());
        T value{};
        if (readOne(element, key, value)) values.push_back(value); // a bad element is logged and left out
    }
    out = std::move(values);
}

} // namespace

void CocktailInfoSO::Read(engine::AssetReader& reader) {
    ReadList<engine::Color>(
        reader, "WaterColors", WaterColors,
        [](engine::AssetReader& r, const std::string& key, engine::Color& c) { return r.Read(key, c); });
    ReadList<TypeTopping>(reader, "Toppings", Toppings,
                          [](engine::AssetReader& r, const std::string& key, TypeTopping& t) {
                              return r.ReadEnum(key, t, TypeToppingNames());
                          });
    const std::string where = "Recipe table '" + reader.file() + "', entry '" + reader.asset() + "'";
    if (!reader.Has("Glass"))
        engine::Debug::LogWarning(where + ": it names no Glass; it starts in Glass_0");
    else
        glassUnreadable = !reader.ReadEnum("Glass", Glass, TypeGlassNames());
    if (glassUnreadable)
        engine::Debug::LogError(where + ": its Glass names no glass; entry skipped");
    else if (WaterColors.empty())
        engine::Debug::LogError(where + ": it has no colour to pour; entry skipped");
    std::string icon;
    if (reader.Read("Icon", icon) && !icon.empty()) Icon = engine::Sprite::Load(icon);
}
