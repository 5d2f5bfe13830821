#pragma once
// A levelled log over the engine's console log. Information lines pass while the level is DEBUG;
// warnings and errors are assert-style: they are written only when their condition is false. Lines about
// a component or a data asset can carry the object's type and name.
//
// Formats use numbered places, "{0}", "{1}", ...; arguments are anything with a text form (strings,
// numbers, bools).
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"

// True when none of the arguments is an engine object (those are contexts, not format arguments).
template <class... A>
concept NoObjects = (!std::is_convertible_v<const A&, const engine::Object*> && ...);

class Log {
public:
    enum LogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

    static inline LogLevel logLevel = DEBUG;

    static constexpr const char* LOG_COMPONENT_FORMAT = "{0}.\nComponent [{1}], Object [{2}]";
    static constexpr const char* LOG_DATA_ASSET_FORMAT = "{0}.\nDataAsset [{1}], asset [{2}]";

    static bool IsDebug() { return logLevel > WARNING; }
    static bool IsWarning() { return logLevel > ERROR; }
    static bool IsError() { return logLevel >= ERROR; }

    // Fills "{n}" with the n-th argument; a place without an argument stays as written.
    static std::string Fill(std::string_view format, const std::vector<std::string>& args);
    template <class... A> static std::string Format(std::string_view format, const A&... args) {
        return Fill(format, {Text(args)...});
    }
    // The decorated forms.
    static std::string ComponentMessage(const engine::Component* script, std::string_view message);
    static std::string DataAssetMessage(const engine::DataAsset* asset, std::string_view message);

    // --- information (written while the level is DEBUG)
    static void Info(std::string_view message) {
        if (IsDebug()) Write(engine::LogLevel::Info, message);
    }
    static void Info(std::string_view message, const engine::Object* context) {
        if (IsDebug()) Write(engine::LogLevel::Info, message, context);
    }
    template <class... A>
    requires(NoObjects<A...>) static void Info(std::string_view format, const A&... args) {
        if (IsDebug()) Write(engine::LogLevel::Info, Format(format, args...));
    }
    template <class... A>
    static void Info(const engine::Object* context, std::string_view format, const A&... args) {
        if (IsDebug()) Write(engine::LogLevel::Info, Format(format, args...), context);
    }
    template <class... A>
    static void Info(const engine::Component* script, std::string_view format, const A&... args) {
        if (IsDebug())
            Write(engine::LogLevel::Info, ComponentMessage(script, Format(format, args...)), script);
    }
    template <class... A>
    static void Info(const engine::DataAsset* asset, std::string_view format, const A&... args) {
        if (IsDebug()) Write(engine::LogLevel::Info, DataAssetMessage(asset, Format(format, args...)), asset);
    }

    // --- warnings (written while the level is above ERROR and the condition is false)
    static void Warning(bool condition, std::string_view message) {
        if (IsWarning() && !condition) Write(engine::LogLevel::Warning, message);
    }
    static void Warning(bool condition, std::string_view message, const engine::Object* context) {
        if (IsWarning() && !condition) Write(engine::LogLevel::Warning, message, context);
    }
    template <class... A>
    requires(NoObjects<A...>) static void Warning(bool condition, std::string_view format, const A&... args) {
        if (IsWarning() && !condition) Write(engine::LogLevel::Warning, Format(format, args...));
    }
    template <class... A>
    static void Warning(bool condition, const engine::Object* context, std::string_view format,
                        const A&... args) {
        if (IsWarning() && !condition) Write(engine::LogLevel::Warning, Format(format, args...), context);
    }
    template <class... A>
    static void Warning(bool condition, const engine::Component* script, std::string_view format,
                        const A&... args) {
        if (IsWarning() && !condition)
            Write(engine::LogLevel::Warning, ComponentMessage(script, Format(format, args...)), script);
    }
    template <class... A>
    static void Warning(bool condition, const engine::DataAsset* asset, std::string_view format,
                        const A&... args) {
        if (IsWarning() && !condition)
            Write(engine::LogLevel::Warning, DataAssetMessage(asset, Format(format, args...)), asset);
    }

    // --- errors (written while the level is at least ERROR and the condition is false)
    static void Error(bool condition, std::string_view message) {
        if (IsError() && !condition) Write(engine::LogLevel::Error, message);
    }
    static void Error(bool condition, std::string_view message, const engine::Object* context) {
        if (IsError() && !condition) Write(engine::LogLevel::Error, message, context);
    }
    template <class... A>
    requires(NoObjects<A...>) static void Error(bool condition, std::string_view format, const A&... args) {
        if (IsError() && !condition) Write(engine::LogLevel::Error, Format(format, args...));
    }
    template <class... A>
    static void Error(bool condition, const engine::Object* context, std::string_view format,
                      const A&... args) {
        if (IsError() && !condition) Write(engine::LogLevel::Error, Format(format, args...), context);
    }
    template <class... A>
    static void Error(bool condition, const engine::Component* script, std::string_view format,
                      const A&... args) {
        if (IsError() && !condition)
            Write(engine::LogLevel::Error, ComponentMessage(script, Format(format, args...)), script);
    }
    template <class... A>
    static void Error(bool condition, const engine::DataAsset* asset, std::string_view format,
                      const A&... args) {
        if (IsError() && !condition)
            Write(engine::LogLevel::Error, DataAssetMessage(asset, Format(format, args...)), asset);
    }

    // Does nothing.
    static void ValidateNotNull(const void* /*objToValidate*/, const engine::Component* /*script*/,
                                std::string_view /*message*/) {}

    // The object the last written line was linked to (none when it had no context).
    static const engine::Object* lastContext() { return lastContext_; }

private:
    template <class V> static std::string Text(const V& v) {
        if constexpr (std::is_convertible_v<V, std::string_view>) {
            return std::string(std::string_view(v));
        } else if constexpr (std::is_same_v<V, bool>) {
            return v ? "True" : "False";
        } else {
            std::ostringstream s;
            s << v;
            return s.str();
        }
    }
    static void Write(engine::LogLevel level, std::string_view text, const engine::Object* context = nullptr);
    static inline const engine::Object* lastContext_ = nullptr;
};
