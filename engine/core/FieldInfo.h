#pragma once
// Descriptions of a component class's fields and properties, for tools that copy or list them. A class
// registers what it declares itself and names its base; look-ups walk up through the bases.
//
//   struct HideByTime : Behaviour {
//       float _timeHide = 0;
//       static void DescribeFields() {
//           engine::TypeDescription::Describe<HideByTime>("HideByTime", "Behaviour")
//               .Field("_timeHide", &HideByTime::_timeHide, false);
//       }
//   };
//
// Fields are instance or static, public or not. A property is a getter and a setter (either may be
// missing), public or not.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string declaringType;
    bool isStatic = false;
    bool isPublic = false;
    // Copies this field's value from one component to another of the declaring type (instance fields).
    std::function<void(const Component& from, Component& to)> copy;
};

struct PropertyInfo {
    std::string name;
    std::string declaringType;
    bool isPublic = true;
    bool canRead = false;
    bool canWrite = false;
    std::function<void(const Component& from, Component& to)> copy; // read from one, write to the other
};

class TypeDescription {
public:
    const std::string& name() const { return name_; }
    // The described base (null at the top, or when the base registered nothing).
    const TypeDescription* base() const;
    const std::vector<FieldInfo>& declaredFields() const { return fields_; }
    const std::vector<PropertyInfo>& declaredProperties() const { return properties_; }
    // Adds a fresh component of this type to `obj` (null when the type gave no maker).
    Component* AddTo(SceneObject* obj) const { return make_ ? make_(obj) : nullptr; }

    static const TypeDescription* Find(std::string_view name);
    static const TypeDescription* Of(const Component& c) { return Find(c.TypeName()); }

    template <class T> class Builder {
    public:
        explicit Builder(TypeDescription& d) : d_(d) {}
        template <class V> Builder& Field(std::string name, V T::*member, bool isPublic = true) {
            d_.fields_.push_back(
                {std::move(name), d_.name_, false, isPublic, [member](const Component& from, Component& to) {
                     static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
                 }});
            return *this;
        }
        Builder& StaticField(std::string name, bool isPublic = true) {
            d_.fields_.push_back({std::move(name), d_.name_, true, isPublic, nullptr});
            return *this;
        }
        // A property through member functions; pass null for a missing getter or setter.
        template <class V>
        Builder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V),
                          bool isPublic = true) {
            PropertyInfo p{std::move(name),   d_.name_,          isPublic,
                           getter != nullptr, setter != nullptr, nullptr};
            if (getter && setter)
                p.copy = [getter, setter](const Component& from, Component& to) {
                    (static_cast<T&>(to).*setter)((static_cast<const T&>(from).*getter)());
                };
            d_.properties_.push_back(std::move(p));
            return *this;
        }

    private:
        TypeDescription& d_;
    };

    // Starts (or restarts) the description of T; `base` is the name of its described base, if any.
    template <class T> static Builder<T> Describe(std::string name, std::string base = "") {
        TypeDescription& d = Register(std::move(name), std::move(base));
        d.make_ = [](SceneObject* obj) -> Component* { return AddComponentOf<T>(obj); };
        return Builder<T>(d);
    }

private:
    template <class T> static Component* AddComponentOf(SceneObject* obj);
    static TypeDescription& Register(std::string name, std::string base);
    std::string name_;
    std::string baseName_;
    std::vector<FieldInfo> fields_;
    std::vector<PropertyInfo> properties_;
    std::function<Component*(SceneObject*)> make_;
};

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T> Component* TypeDescription::AddComponentOf(SceneObject* obj) {
    if constexpr (std::is_default_constructible_v<T>)
        return obj ? obj->AddComponent<T>() : nullptr;
    else
        return nullptr;
}
} // namespace engine
