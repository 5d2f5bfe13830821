#include "debug/Log.h"

#include "engine/core/SceneObject.h"

std::string Log::Fill(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                bool number = digits.size() <= 3;
                std::size_t n = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9') number = false;
                    n = n * 10 + static_cast<std::size_t>(c - '0');
                }
                if (number && n < args.size()) {
                    out += args[n];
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
    std::string type = script ? std::string(script->TypeName()) : "null";
    std::string name = script && script->gameObject() ? script->gameObject()->name() : "null";
    return Fill(LOG_COMPONENT_FORMAT, {std::string(message), type, name});
}

std::string Log::DataAssetMessage(const engine::DataAsset* asset, std::string_view message) {
    std::string type = asset ? std::string(asset->TypeName()) : "null";
    std::string name = asset ? asset->name() : "null";
    return Fill(LOG_DATA_ASSET_FORMAT, {std::string(message), type, name});
}

void Log::Write(engine::LogLevel level, std::string_view text, const engine::Object* context) {
    lastContext_ = context;
    engine::Debug::Write(level, text);
}
