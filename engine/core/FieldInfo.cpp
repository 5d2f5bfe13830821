/*
 * Keeps the process-wide table of type descriptions by name, which registration fills and look-ups
 * and walks up the bases read.
 */
#include "engine/core/FieldInfo.h"

#include <map>

namespace engine {

namespace {
// A function-local static exists from its first use, so registration during static initialisation
// works; `std::less<>` lets Find search by string_view without building a string.
std::map<std::string, std::unique_ptr<TypeDescription>, std::less<>>& Descriptions() {
    static std::map<std::string, std::unique_ptr<TypeDescription>, std::less<>> all;
    return all;
}
} // namespace

TypeDescription& TypeDescription::Register(std::string name, std::string base) {
    auto& slot = Descriptions()[name];
    // Describing a name again destroys its earlier description, so pointers from Find end there.
    slot = std::make_unique<TypeDescription>();
    slot->name_ = std::move(name);
    slot->baseName_ = std::move(base);
    return *slot;
}

const TypeDescription* TypeDescription::Find(std::string_view name) {
    auto it = Descriptions().find(name);
    return it == Descriptions().end() ? nullptr : it->second.get();
}

const TypeDescription* TypeDescription::base() const {
    // A type naming itself as base counts as the top, or a walk upwards would never end.
    return baseName_.empty() || baseName_ == name_ ? nullptr : Find(baseName_);
}

} // namespace engine
