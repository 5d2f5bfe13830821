/*
 * Loads data assets from JSON and builds scene templates on demand. Loading runs in two passes:
 * Collect creates and registers an asset for each usable entry, then Finish lets each one read its
 * fields through an AssetReader and afterwards calls OnAfterLoad. The split lets assets refer to
 * each other by name in any order, across the files of a folder too. The parsed documents must
 * outlive both passes, because pending entries point into them. Assets, factories and templates
 * are kept in the shared engine state.
 */
#include "engine/core/DataAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameFile.h"
#include "engine/core/SceneObject.h"

namespace engine {

using Json = nlohmann::json;

namespace {
// Whether a JSON integer fits an int (unsigned values above the int64 range included).
bool FitsInt(const Json& v) {
    // The value must already be known to be an integer. Large unsigned values are compared as
    // unsigned, since reading them as int64 could turn them negative: 18446744073709551615 would
    // become -1 and pass.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const std::int64_t i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}
// Rejects infinities, NaN and magnitudes beyond the float range, such as 1e39. Tiny values like
// 1e-50 pass and lose precision in the conversion.
bool FitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
} // namespace

AssetReader::AssetReader(const Json& object, std::string file, std::string asset)
    : object_(object), file_(std::move(file)), asset_(std::move(asset)) {}

// The result points into the document. A value that is not an object has no fields, so a reader
// made for a plain array element finds nothing instead of failing.
const Json* AssetReader::Find(std::string_view field) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(std::string(field));
    return it == object_.end() ? nullptr : &*it;
}

bool AssetReader::Has(std::string_view field) const {
    return Find(field) != nullptr;
}

void AssetReader::Error(std::string_view field, std::string_view message) const {
    Debug::LogError("Asset file '" + file_ + "', asset '" + asset_ + "', field '" + std::string(field) +
                    "': " + std::string(message));
}

// The pattern for the typed reads: a missing field returns false silently, a wrong type logs and
// returns false, and out is written only on success. A default set beforehand therefore survives
// both failures.
bool AssetReader::Read(std::string_view field, bool& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_boolean()) {
        Error(field, "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool AssetReader::Read(std::string_view field, int& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    // The JSON type decides, not the value: 3 is accepted, while 3.0 is stored as a floating-point
    // number and refused.
    if (!v->is_number_integer()) {
        Error(field, "expected a whole number");
        return false;
    }
    if (!FitsInt(*v)) {
        Error(field, "the number " + v->dump() + " does not fit a 32-bit whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool AssetReader::Read(std::string_view field, float& out) const {
    double d = 0;
    // The double overload has already logged a wrong type, so only the range is left to check. Its
    // success also means that Find below cannot return null.
    if (!Read(field, d)) return false;
    if (!FitsFloat(d)) {
        Error(field, "the number " + Find(field)->dump() + " does not fit a 32-bit float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool AssetReader::Read(std::string_view field, double& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_number()) {
        Error(field, "expected a number");
        return false;
    }
    out = v->get<double>();
    return true;
}

bool AssetReader::Read(std::string_view field, std::string& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_string()) {
        Error(field, "expected a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

namespace {
// The buffer needs room for maxCount floats. Elements the array does not supply keep what the
// caller put there, and a bad element can leave the buffer partly written, so callers pass a local
// one and copy it on success.
bool Numbers(const Json& v, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !FitsFloat(v[i].get<double>())) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool AssetReader::Read(std::string_view field, Vector2& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    float f[2];
    if (!Numbers(*v, 2, 2, f)) {
        Error(field, "expected [x, y]");
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool AssetReader::Read(std::string_view field, Vector3& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    // The third number is optional: [4, 5] reads as (4, 5, 0).
    float f[3] = {0, 0, 0};
    if (!Numbers(*v, 2, 3, f)) {
        Error(field, "expected [x, y, z]");
        return false;
    }
    out = {f[0], f[1], f[2]};
    return true;
}

bool AssetReader::Read(std::string_view field, Color& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255 for the six-digit form. "#FF8000" gives 255, 128, 0 and keeps
            // 255, while "#FF800080" replaces the last byte with 128.
            int bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            // i steps over digit pairs and the +1 skips the '#': with 7 characters it takes 0, 2
            // and 4, the last pair being s[5] and s[6]. A bad digit only clears ok, and the bytes
            // are then not used.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                bytes[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                       static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
                return true;
            }
        }
        Error(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    // Alpha defaults to 1 when three numbers are given. The components are floats, unlike the 0 to
    // 255 bytes of the text form, and are not clamped here.
    float f[4] = {0, 0, 0, 1};
    if (!Numbers(*v, 3, 4, f)) {
        Error(field, "expected a colour [r, g, b, a]");
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool AssetReader::Read(std::string_view field, std::vector<int>& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() ||
        !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number_integer(); })) {
        Error(field, "expected a list of whole numbers");
        return false;
    }
    // Checked before the conversion below, which would narrow an oversized number without an
    // error. As the whole list is checked first, it is replaced completely or left alone.
    for (const Json& e : *v)
        if (!FitsInt(e)) {
            Error(field, "the number " + e.dump() + " does not fit a 32-bit whole number");
            return false;
        }
    out = v->get<std::vector<int>>();
    return true;
}

bool AssetReader::Read(std::string_view field, std::vector<float>& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); })) {
        Error(field, "expected a list of numbers");
        return false;
    }
    // Every element is tested before out changes, so one number out of range keeps the previous
    // list intact.
    for (const Json& e : *v)
        if (!FitsFloat(e.get<double>())) {
            Error(field, "the number " + e.dump() + " does not fit a 32-bit float");
            return false;
        }
    out = v->get<std::vector<float>>();
    return true;
}

bool AssetReader::Read(std::string_view field, std::vector<std::string>& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_string(); })) {
        Error(field, "expected a list of texts");
        return false;
    }
    out = v->get<std::vector<std::string>>();
    return true;
}

// Copies the value whatever its type, null included, so checking its shape is up to the caller.
// The copy stays usable after the document is gone.
bool AssetReader::Read(std::string_view field, Json& out) const {
    const Json* v = Find(field);
    if (!v) return false;
    out = *v;
    return true;
}

bool AssetReader::ReadAssetName(std::string_view field, DataAsset*& out, bool (*accept)(DataAsset*)) const {
    const Json* v = Find(field);
    if (!v) return false;
    // An explicit null is a successful read that clears the reference, whereas a missing field
    // returns false and keeps the old one.
    if (v->is_null()) {
        out = nullptr;
        return true;
    }
    if (!v->is_string()) {
        Error(field, "expected the name of an asset");
        return false;
    }
    std::string name = v->get<std::string>();
    // Names resolve against the assets registered so far, which is why Collect creates a load's
    // assets before any of them reads its fields.
    DataAsset* a = Assets::Find(name);
    if (!a) {
        Error(field, "no asset is named '" + name + "'");
        return false;
    }
    if (!accept(a)) {
        Error(field, "asset '" + name + "' is a " + std::string(a->TypeName()) + ", which does not fit here");
        return false;
    }
    out = a;
    return true;
}

bool AssetReader::ReadAssetNames(std::string_view field, std::vector<DataAsset*>& out,
                                 bool (*accept)(DataAsset*)) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_array()) {
        Error(field, "expected a list of asset names");
        return false;
    }
    // Emptied only once the field is known to be a list. A later entry that is neither text nor
    // null ends the read with false, leaving the entries before it in out.
    out.clear();
    for (const Json& e : *v) {
        if (e.is_null()) {
            out.push_back(nullptr);
            continue;
        }
        if (!e.is_string()) {
            Error(field, "expected a list of asset names");
            return false;
        }
        DataAsset* a = Assets::Find(e.get<std::string>());
        if (!a || !accept(a)) {
            Error(field, "no fitting asset is named '" + e.get<std::string>() + "'");
            // A name that does not resolve still takes its place as null, so later entries keep
            // their index: with only B unknown, ["A", "B", "C"] gives A, null, C and the read
            // returns true. Users of the list must expect nulls.
            out.push_back(nullptr);
            continue;
        }
        out.push_back(a);
    }
    return true;
}

// entry(i) gives the name and value of the i-th of count choices. The field may hold either; names
// must match exactly, including case.
bool AssetReader::ReadEnumValue(
    std::string_view field, int& out, std::size_t count,
    const std::function<std::pair<std::string_view, int>(std::size_t)>& entry) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (v->is_number_integer()) {
        if (!FitsInt(*v)) {
            Error(field, "no such value: " + v->dump());
            return false;
        }
        int value = v->get<int>();
        // A number has to be one of the listed values, not just within their range: with 0, 1 and
        // 4 listed, 3 is refused.
        for (std::size_t i = 0; i < count; ++i)
            if (entry(i).second == value) {
                out = value;
                return true;
            }
        Error(field, "no such value: " + std::to_string(value));
        return false;
    }
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        for (std::size_t i = 0; i < count; ++i)
            if (entry(i).first == s) {
                out = entry(i).second;
                return true;
            }
        Error(field, "no such value: '" + s + "'");
        return false;
    }
    Error(field, "expected a name or a number");
    return false;
}

bool AssetReader::ReadObject(std::string_view field, const std::function<void(AssetReader&)>& read) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_object()) {
        Error(field, "expected an object");
        return false;
    }
    // The field is appended to the asset name so that errors show the full path, for example
    // "Sword.stats". The nested reader lives only for this call, so the callback must not keep it.
    AssetReader nested(*v, file_, asset_ + "." + std::string(field));
    read(nested);
    return true;
}

bool AssetReader::ReadArray(std::string_view field,
                            const std::function<void(AssetReader&, std::size_t)>& read) const {
    const Json* v = Find(field);
    if (!v) return false;
    if (!v->is_array()) {
        Error(field, "expected a list");
        return false;
    }
    // Element types are not checked. A nested reader is labelled like "Wave.spawns[2]", and the
    // result is true even when reads inside the callback fail.
    for (std::size_t i = 0; i < v->size(); ++i) {
        AssetReader nested((*v)[i], file_, asset_ + "." + std::string(field) + "[" + std::to_string(i) + "]");
        read(nested, i);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------

void Assets::RegisterFactory(std::string typeName, Factory factory) {
    // A second registration under the same name replaces the first. It has to happen before
    // loading, because Collect skips entries whose type has no factory.
    State().assetFactories[std::move(typeName)] = std::move(factory);
}

bool Assets::IsTypeRegistered(std::string_view typeName) {
    return State().assetFactories.count(std::string(typeName)) > 0;
}

DataAsset* Assets::Add(std::unique_ptr<DataAsset> asset) {
    EngineState& s = State();
    DataAsset* raw = asset.get();
    // The name index holds plain pointers while the asset list owns the objects. A redefined name
    // points to the newer asset, but the older one stays alive, so references to it remain valid.
    // Unnamed assets are kept but cannot be found by name.
    if (!raw->name().empty()) {
        auto it = s.assetsByName.find(raw->name());
        if (it != s.assetsByName.end())
            Debug::LogWarning("Data asset '" + raw->name() + "' is defined twice; the later one is used");
        s.assetsByName[raw->name()] = raw;
    }
    s.assets.push_back(std::move(asset));
    return raw;
}

DataAsset* Assets::Find(std::string_view name) {
    EngineState& s = State();
    auto it = s.assetsByName.find(std::string(name));
    return it == s.assetsByName.end() ? nullptr : it->second;
}

// Also visits unnamed assets and those whose name was taken over by a later one. The callback
// should not add assets, as Add appends to the list being walked.
void Assets::ForEach(const std::function<void(DataAsset*)>& f) {
    for (const auto& a : State().assets)
        f(a.get());
}

namespace {

// The object pointer refers into a parsed document, which must neither move nor be destroyed
// before Finish is done. The asset itself is owned by the engine state.
struct PendingAsset {
    DataAsset* asset;
    const Json* object;
    std::string file;
};

// First pass: make every asset, so that references between them resolve in the second pass.
void Collect(const Json& doc, const std::string& origin, std::vector<PendingAsset>& out) {
    // A bad entry is logged and skipped, and the remaining ones still load. The index is used only
    // to report an entry that is no object.
    auto one = [&](const Json& obj, std::size_t index) {
        if (!obj.is_object()) {
            Debug::LogError("Asset file '" + origin + "': entry " + std::to_string(index) +
                            " is not an object");
            return;
        }
        auto type = obj.find("type");
        auto name = obj.find("name");
        if (type == obj.end()) {
            Debug::LogError("Asset file '" + origin + "': an asset has no \"type\"");
            return;
        }
        if (!type->is_string()) {
            Debug::LogError("Asset file '" + origin + "': the \"type\" of an asset is not a text (" +
                            type->dump() + ")");
            return;
        }
        if (name == obj.end() || !name->is_string() || name->get<std::string>().empty()) {
            Debug::LogError("Asset file '" + origin + "': an asset of type '" + type->get<std::string>() +
                            "' has no \"name\"");
            return;
        }
        EngineState& s = State();
        auto f = s.assetFactories.find(type->get<std::string>());
        if (f == s.assetFactories.end()) {
            Debug::LogError("Asset file '" + origin + "', asset '" + name->get<std::string>() +
                            "': unknown type '" + type->get<std::string>() + "'");
            return;
        }
        std::unique_ptr<DataAsset> a = f->second();
        // Named before Add, which files the asset under the name it has at that moment.
        a->setName(name->get<std::string>());
        DataAsset* raw = Assets::Add(std::move(a));
        out.push_back({raw, &obj, origin});
    };
    // A document may be a list of assets or a single asset object; the latter is treated as entry
    // 0.
    if (doc.is_array()) {
        for (std::size_t i = 0; i < doc.size(); ++i)
            one(doc[i], i);
    } else {
        one(doc, 0);
    }
}

int Finish(std::vector<PendingAsset>& pending) {
    for (auto& p : pending) {
        AssetReader reader(*p.object, p.file, p.asset->name());
        p.asset->Read(reader);
    }
    // A separate loop, so that OnAfterLoad can rely on the fields of other assets in the same load
    // having been read. The returned count covers each asset created, even one with field errors.
    for (auto& p : pending)
        p.asset->OnAfterLoad();
    return static_cast<int>(pending.size());
}

// The document in JSON text; an error naming the origin when it is none.
bool ParseText(std::string_view text, const std::string& origin, Json& doc) {
    std::string why;
    if (GameFile::ParseJson(text, doc, &why)) return true;
    // Compares against the exact wording of GameFile::ParseJson; if that text changes, this case
    // falls through to the general message.
    if (why == "the text is not valid JSON")
        Debug::LogError("Asset file '" + origin + "' is not valid JSON");
    else
        Debug::LogError("Asset file '" + origin + "' is not read: " + why);
    return false;
}

bool ParseFile(const std::string& path, Json& doc) {
    std::string text, why;
    if (!GameFile::Read(path, text, &why)) {
        Debug::LogError("Asset file '" + path + "' cannot be opened: " + why);
        return false;
    }
    return ParseText(text, path, doc);
}

} // namespace

int Assets::LoadText(std::string_view text, const std::string& origin) {
    Json doc;
    // Text that does not parse yields 0 with the error already logged, and no asset is created.
    if (!ParseText(text, origin, doc)) return 0;
    std::vector<PendingAsset> pending;
    Collect(doc, origin, pending);
    return Finish(pending);
}

int Assets::LoadFile(const std::string& path) {
    Json doc;
    if (!ParseFile(path, doc)) return 0;
    std::vector<PendingAsset> pending;
    Collect(doc, path, pending);
    return Finish(pending);
}

int Assets::LoadDirectory(const std::string& folder) {
    namespace fs = std::filesystem;
    // The error_code overloads report file system trouble here instead of throwing. If the walk
    // below hits an error it stops, and the files found up to then are still loaded.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Debug::LogError("Asset folder '" + folder + "' does not exist");
        return 0;
    }
    std::vector<std::string> files;
    // Every JSON name goes to the reader, whatever it holds: one that is no regular file (a FIFO, a
    // device, a folder, a dangling link) is refused there with a line naming it, not passed over.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path().string());
    }
    // Directory order is unspecified. Sorting makes the load order repeatable, and with it which
    // duplicate wins: a name in both a.json and b.json of one folder ends up with the asset from
    // b.json.
    std::sort(files.begin(), files.end());
    // Sized once up front, because growing the vector would move the documents and break the
    // pointers held in pending.
    std::vector<Json> docs(files.size());
    std::vector<PendingAsset> pending;
    // All files are collected before the single Finish, so an asset can name one from a file that
    // sorts later. A file that fails to parse is left out.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (ParseFile(files[i], docs[i])) Collect(docs[i], files[i], pending);
    return Finish(pending);
}

std::string Assets::DefaultFolder() {
    // A set but empty variable counts as unset, and the folder under the compiled-in source
    // directory is used.
    if (const char* env = std::getenv("BRIMFUL_ASSETS_DIR"); env && *env) return env;
    return std::string(BRIMFUL_SOURCE_DIR) + "/assets";
}

// ---------------------------------------------------------------------------------------------------------

void Resources::RegisterTemplate(std::string name, TemplateBuilder builder) {
    EngineState& s = State();
    // Drops a template already built under this name so the next load uses the new builder.
    // Pointers returned earlier for it become invalid. The erase comes first because name is moved
    // from below.
    s.templates.erase(name);
    s.templateBuilders[std::move(name)] = std::move(builder);
}

// Builds the template on first request and returns the cached tree afterwards. The engine state
// owns it, so callers must not delete it.
const SceneObject* Resources::LoadTemplate(std::string_view name) {
    EngineState& s = State();
    std::string key(name);
    auto built = s.templates.find(key);
    if (built != s.templates.end()) return built->second.get();
    auto b = s.templateBuilders.find(key);
    if (b == s.templateBuilders.end()) {
        Debug::LogWarning("Resources: no template is named '" + key + "'");
        return nullptr;
    }
    std::unique_ptr<SceneObject> root = SceneObject::CreateDetached(key);
    // The tree is cached only after its builder returns, so a builder must not load its own name:
    // the lookup would miss and start the build again.
    b->second(*root);
    const SceneObject* raw = root.get();
    s.templates[key] = std::move(root);
    return raw;
}

} // namespace engine
