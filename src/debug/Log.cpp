/*
 * Builds the text of log lines and hands them to the engine's log together with a description of
 * the object concerned. Component and asset messages pass through Fill as argument {0} of a fixed
 * format, after the caller's own arguments have been filled in. The level and condition checks are
 * made in the header, before Write is reached.
 */
#include "debug/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace {

// The class's full name, namespaces included ("Brimflow::ColliderFiller"); a class of an unnamed
// namespace keeps only the names around it.
std::string QualifiedName(const std::type_info& type, std::string_view fallback) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return std::string(fallback);
    std::string name = demangled.get();
    const std::string_view unnamed = "(anonymous namespace)::";
    for (std::size_t at = name.find(unnamed); at != std::string::npos; at = name.find(unnamed))
        name.erase(at, unnamed.size());
    return name;
}

std::string PathOf(const engine::SceneObject* o) {
    std::string path = o->name();
    // Each parent goes in front: "Wheel" under "Mill" under "Root" gives "Root/Mill/Wheel".
    for (const engine::SceneObject* p = o->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// What a linked line is about: the scene object (a component's own object), or the object's name.
std::string ContextOf(const engine::Object* context) {
    if (!context) return {};
    // A component not attached to an object has no path, so its own name is used.
    if (auto* c = dynamic_cast<const engine::Component*>(context))
        return c->gameObject() ? PathOf(c->gameObject()) : std::string(c->name());
    if (auto* o = dynamic_cast<const engine::SceneObject*>(context)) return PathOf(o);
    return context->name();
}

} // namespace

// Copies the format in one pass: with the single argument "a", "{0} {1} {x}" becomes "a {1} {x}".
// Inserted text is not scanned again, so braces inside an argument come out unchanged.
std::string Log::Fill(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                // Longer digit runs are not places, which also keeps a wrapped-round n from
                // passing as a valid index.
                bool number = digits.size() <= 3;
                std::size_t n = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9') number = false;
                    n = n * 10 + static_cast<std::size_t>(c - '0');
                }
                if (number && n < args.size()) {
                    out += args[n];
                    // Resumes at the closing brace, which the loop's increment then skips.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string Log::ComponentMessage(const engine::Component* script, std::string_view message) {
    // Dereferencing makes typeid report the object's run-time class instead of Component.
    std::string type = script ? QualifiedName(typeid(*script), script->TypeName()) : "null";
    std::string name = script && script->gameObject() ? script->gameObject()->name() : "null";
    return Fill(LOG_COMPONENT_FORMAT, {std::string(message), type, name});
}

std::string Log::DataAssetMessage(const engine::DataAsset* asset, std::string_view message) {
    std::string type = asset ? QualifiedName(typeid(*asset), asset->TypeName()) : "null";
    std::string name = asset ? asset->name() : "null";
    return Fill(LOG_DATA_ASSET_FORMAT, {std::string(message), type, name});
}

void Log::Write(engine::LogLevel level, std::string_view text, const engine::Object* context) {
    // Only the address is kept, which does not keep the object alive.
    lastContext_ = context;
    engine::Debug::Write(level, text, ContextOf(context));
}
