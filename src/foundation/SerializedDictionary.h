#pragma once
// A hash dictionary that scene and asset data can hold: its content is stored as two parallel lists,
// keys and values, turned into the dictionary after loading and back into lists before saving. The
// dictionary walks its pairs in the order they were added (OrderedHashMap), so a save lists them in
// the order they were authored.
//
// JSON form of a table field:  "table": {"keyData": [k0, k1, ...], "valueData": [v0, v1, ...]}
//
// After loading, pairs are taken position by position up to the shorter list, a later repeat of a key
// overwriting the earlier one; the lists themselves are left as they were until the next save.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataAsset.h"
#include "foundation/OrderedHashMap.h"

template <class TKey, class TValue> class SerializedDictionary : public OrderedHashMap<TKey, TValue> {
public:
    using Map = OrderedHashMap<TKey, TValue>;
    // Reads one list element; false when it is not a valid key or value (the caller logs it).
    using KeyReader = std::function<bool(const nlohmann::json&, TKey&)>;
    using ValueReader = std::function<bool(const nlohmann::json&, TValue&)>;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Before save: the lists become the dictionary's pairs, in the order they were added.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // After load: the dictionary is rebuilt from the lists.
    void OnAfterDeserialize() {
        this->clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            this->insert_or_assign(keyData[i], valueData[i]);
    }

    bool ContainsKey(const TKey& key) const { return this->find(key) != this->end(); }
    bool TryGetValue(const TKey& key, TValue& out) const {
        auto it = this->find(key);
        if (it == this->end()) return false;
        out = it->second;
        return true;
    }

    // Reads the two lists of `field` and builds the dictionary. An element that cannot be read is logged
    // and its position is dropped from both lists, so the pairs after it stay matched. Returns false when
    // the field is missing or is not a table (the dictionary is then left as it was).
    bool Read(const engine::AssetReader& reader, std::string_view field, const KeyReader& readKey,
              const ValueReader& readValue) {
        nlohmann::json table;
        if (!reader.Read(field, table)) return false;
        if (!table.is_object()) {
            reader.Error(field, "expected {\"keyData\": [...], \"valueData\": [...]}");
            return false;
        }
        std::vector<TKey> keys;
        std::vector<TValue> values;
        std::vector<std::size_t> bad;
        std::string name(field);
        ReadList(reader, table, name, "keyData", readKey, keys, bad);
        ReadList(reader, table, name, "valueData", readValue, values, bad);
        // Drop the unreadable positions from both lists, last first so earlier indexes stay valid.
        std::sort(bad.begin(), bad.end());
        bad.erase(std::unique(bad.begin(), bad.end()), bad.end());
        for (std::size_t n = bad.size(); n-- > 0;) {
            std::size_t i = bad[n];
            if (i < keys.size()) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < values.size()) values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
        }
        keyData = std::move(keys);
        valueData = std::move(values);
        OnAfterDeserialize();
        return true;
    }

protected:
    SerializedDictionary() = default;

private:
    template <class E>
    static void ReadList(const engine::AssetReader& reader, const nlohmann::json& table,
                         const std::string& field, const char* list,
                         const std::function<bool(const nlohmann::json&, E&)>& readOne, std::vector<E>& out,
                         std::vector<std::size_t>& bad) {
        auto it = table.find(list);
        if (it == table.end()) return;
        if (!it->is_array()) {
            reader.Error(field + "." + list, "expected a list");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            E value{};
            if (!readOne || !readOne((*it)[i], value)) {
                reader.Error(field + "." + list + "[" + std::to_string(i) + "]",
                             "cannot be read: " + (*it)[i].dump());
                bad.push_back(i);
            }
            out.push_back(std::move(value));
        }
    }
};

// Element readers for the usual table contents.
namespace DictionaryJson {

// An enumeration given by name or by number. With an empty name table every number is accepted.
template <class E> auto EnumKey(std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    return [names = std::move(names)](const nlohmann::json& j, E& out) {
        if (j.is_number_integer()) {
            int v = j.get<int>();
            if (names.empty()) {
                out = static_cast<E>(v);
                return true;
            }
            for (const auto& [n, e] : names)
                if (static_cast<int>(e) == v) {
                    out = e;
                    return true;
                }
            return false;
        }
        if (j.is_string()) {
            for (const auto& [n, e] : names)
                if (n == j.get<std::string>()) {
                    out = e;
                    return true;
                }
        }
        return false;
    };
}

// A data asset by name; null stands for an empty slot.
template <class A> auto AssetValue() {
    return [](const nlohmann::json& j, A*& out) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        out = engine::Assets::Get<A>(j.get<std::string>());
        return out != nullptr;
    };
}

} // namespace DictionaryJson
