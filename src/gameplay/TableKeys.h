#pragma once
// The keys of an item table in the order they were authored (the order the pickers show), not the
// numeric order of the enumeration. A key authored twice counts once, at its first place; a key that was
// put into the table in code without being authored follows at the end.
#include <algorithm>
#include <vector>

#include "foundation/SerializedDictionary.h"

template <class TKey, class TValue>
std::vector<TKey> TableKeys(const SerializedDictionary<TKey, TValue>& table) {
    std::vector<TKey> keys;
    keys.reserve(table.size());
    auto listed = [&](const TKey& k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
    for (const TKey& k : table.keyData)
        if (table.ContainsKey(k) && !listed(k)) keys.push_back(k);
    if (keys.size() < table.size()) {
        std::vector<TKey> extra;
        for (const auto& entry : table)
            if (!listed(entry.first)) extra.push_back(entry.first);
        std::sort(extra.begin(), extra.end());
        keys.insert(keys.end(), extra.begin(), extra.end());
    }
    return keys;
}
