#pragma once
// Copies a component's fields and properties onto another object, for components whose class describes
// its fields (engine/core/FieldInfo.h).
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/SceneObject.h"

namespace Utils {

class ComponentUtil {
public:
    ComponentUtil() = delete;

    // The fields t declares, then those of its base, up the hierarchy; empty for none.
    static std::vector<engine::FieldInfo> GetAllFields(const engine::TypeDescription* t) {
        std::vector<engine::FieldInfo> out;
        for (const engine::TypeDescription* d = t; d; d = d->base())
            out.insert(out.end(), d->declaredFields().begin(), d->declaredFields().end());
        return out;
    }

    // The destination's component of the source's exact class (added when missing) with every
    // instance field copied, then every public property that can be written, except "name". A class
    // that describes nothing is copied whole onto a fresh component, also when the destination already
    // has one (that one stays as it was; a warning says so). Answers the copy (none when it cannot be
    // made).
    template <class T> static T* CopyComponent(T* original, engine::SceneObject* destination) {
        if (engine::IsNone(original) || engine::IsNone(destination)) return nullptr;
        const engine::TypeDescription* type = engine::TypeDescription::Of(*original);
        engine::Component* copy = nullptr;
        for (const auto& c : destination->components())
            if (!c->destroyed() && c->TypeName() == original->TypeName()) {
                copy = c.get();
                break;
            }
        if (copy && !type) {
            // Nothing says which fields to copy into the one already there: copy the whole
            // component as for an object without one, beside the untouched one.
            engine::Debug::LogWarning("CopyComponent: " + std::string(original->TypeName()) +
                                      " describes no fields; the one on " + destination->name() +
                                      " is left as it is and a whole copy is added");
            copy = nullptr;
        }
        if (!copy) {
            if (type) copy = type->AddTo(destination);
            if (!copy) {
                copy = destination->AttachComponent(original->Clone());
                return dynamic_cast<T*>(copy);
            }
        }
        for (const engine::FieldInfo& f : GetAllFields(type))
            if (!f.isStatic && f.copy) f.copy(*original, *copy);
        for (const engine::TypeDescription* d = type; d; d = d->base())
            for (const engine::PropertyInfo& p : d->declaredProperties()) {
                if (!p.isPublic || !p.canWrite || p.name == "name") continue;
                if (!p.canRead || !p.copy) {
                    engine::Debug::LogError("CopyComponent: property '" + p.name + "' of " + d->name() +
                                            " cannot be read; left as it is");
                    continue;
                }
                p.copy(*original, *copy);
            }
        return dynamic_cast<T*>(copy);
    }
};

} // namespace Utils
