#pragma once
// Data assets: typed records loaded from JSON files under assets/, found by name.
//
// A file holds one asset object or an array of them:
//   {"type": "VoidEventChannelSO", "name": "SceneReady", ...fields}
// Fields are read by the type's Read(); a reference to another asset is that asset's name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class AssetReader;

class DataAsset : public Object {
public:
    DataAsset() = default;
    // Reads this asset's fields; a field that is missing keeps its default.
    virtual void Read(AssetReader& /*reader*/) {}
    // Runs after every asset of the same load has been read (references resolve by then).
    virtual void OnAfterLoad() {}
    std::string_view TypeName() const override { return "DataAsset"; }
};

#define ENGINE_ASSET(T)                                                                                      \
public:                                                                                                      \
    std::string_view TypeName() const override {                                                             \
        return #T;                                                                                           \
    }                                                                                                        \
                                                                                                             \
private:

// Reads typed fields out of one asset's JSON, logging the file, the asset and the field of any error.
class AssetReader {
public:
    AssetReader(const nlohmann::json& object, std::string file, std::string asset);

    const nlohmann::json& json() const { return object_; }
    bool Has(std::string_view field) const;
    // Logs "Asset file 'F', asset 'A', field 'X': message" as an error.
    void Error(std::string_view field, std::string_view message) const;
    const std::string& file() const { return file_; }
    const std::string& asset() const { return asset_; }

    // Each returns true when the field was present and valid; otherwise `out` is left unchanged (a
    // present but wrong field is logged).
    bool Read(std::string_view field, bool& out) const;
    bool Read(std::string_view field, int& out) const;
    bool Read(std::string_view field, float& out) const;
    bool Read(std::string_view field, double& out) const;
    bool Read(std::string_view field, std::string& out) const;
    bool Read(std::string_view field, Vector2& out) const;
    bool Read(std::string_view field, Vector3& out) const;
    // A colour as [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    bool Read(std::string_view field, Color& out) const;
    bool Read(std::string_view field, std::vector<int>& out) const;
    bool Read(std::string_view field, std::vector<float>& out) const;
    bool Read(std::string_view field, std::vector<std::string>& out) const;
    bool Read(std::string_view field, nlohmann::json& out) const;

    // A reference to another data asset, by name (null clears it).
    template <class T> bool ReadRef(std::string_view field, T*& out) const {
        DataAsset* a = nullptr;
        if (!ReadAssetName(field, a, [](DataAsset* d) { return dynamic_cast<T*>(d) != nullptr; }))
            return false;
        out = static_cast<T*>(a ? dynamic_cast<T*>(a) : nullptr);
        return true;
    }
    template <class T> bool ReadRefs(std::string_view field, std::vector<T*>& out) const {
        std::vector<DataAsset*> list;
        if (!ReadAssetNames(field, list, [](DataAsset* d) { return dynamic_cast<T*>(d) != nullptr; }))
            return false;
        out.clear();
        for (DataAsset* d : list)
            out.push_back(d ? dynamic_cast<T*>(d) : nullptr);
        return true;
    }
    // An enumeration by name (or by its integer value).
    template <class E>
    bool ReadEnum(std::string_view field, E& out, const std::vector<std::pair<std::string, E>>& names) const {
        static_assert(std::is_enum_v<E>);
        int value = 0;
        if (!ReadEnumValue(field, value, names.size(), [&](std::size_t i) {
                return std::pair<std::string_view, int>(names[i].first, static_cast<int>(names[i].second));
            }))
            return false;
        out = static_cast<E>(value);
        return true;
    }
    // A nested object read with its own reader (same file and asset in errors).
    bool ReadObject(std::string_view field, const std::function<void(AssetReader&)>& read) const;
    // An array of nested objects.
    bool ReadArray(std::string_view field, const std::function<void(AssetReader&, std::size_t)>& read) const;

private:
    const nlohmann::json* Find(std::string_view field) const;
    bool ReadAssetName(std::string_view field, DataAsset*& out, bool (*accept)(DataAsset*)) const;
    bool ReadAssetNames(std::string_view field, std::vector<DataAsset*>& out,
                        bool (*accept)(DataAsset*)) const;
    bool ReadEnumValue(std::string_view field, int& out, std::size_t count,
                       const std::function<std::pair<std::string_view, int>(std::size_t)>& entry) const;
    const nlohmann::json& object_;
    std::string file_;
    std::string asset_;
};

// The registry of data assets. Owned by the running engine.
class Assets {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    // Makes a type loadable from JSON under its "type" name.
    template <class T> static void RegisterType(std::string typeName) {
        RegisterFactory(std::move(typeName), [] { return std::unique_ptr<DataAsset>(new T()); });
    }
    static void RegisterFactory(std::string typeName, Factory factory);
    static bool IsTypeRegistered(std::string_view typeName);

    // Loads one JSON file; errors name the file and carry on with the rest. Returns the assets loaded.
    // Only regular files are read, and only JSON nested within GameFile::MaxJsonDepth levels (GameFile.h).
    static int LoadFile(const std::string& path);
    // Loads every *.json file below the folder (sorted by path), then runs every OnAfterLoad.
    static int LoadDirectory(const std::string& folder);
    // Loads assets from JSON text (tests); `origin` names it in errors.
    static int LoadText(std::string_view text, const std::string& origin);

    // Makes an asset in code.
    template <class T> static T* Create(std::string name) {
        auto a = std::make_unique<T>();
        T* raw = a.get();
        raw->setName(std::move(name));
        Add(std::move(a));
        return raw;
    }
    static DataAsset* Add(std::unique_ptr<DataAsset> asset);

    static DataAsset* Find(std::string_view name);
    template <class T> static T* Get(std::string_view name) { return dynamic_cast<T*>(Find(name)); }
    template <class T> static std::vector<T*> All() {
        std::vector<T*> out;
        ForEach([&](DataAsset* a) {
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        });
        return out;
    }
    static void ForEach(const std::function<void(DataAsset*)>& f);
    // The game's own asset folder (assets/ of the source tree, or BRIMFUL_ASSETS_DIR when set).
    static std::string DefaultFolder();
};

} // namespace engine
