#pragma once
// Compact JSON text, written member by member in the order given (no whitespace anywhere), with floats in
// the shortest form that reads back to the same 32-bit float (see JsonFloat.h).
//
//   JsonWriter w;
//   w.BeginObject().Key("Level").Int(0).Key("MusicVolume").Float(1.0f).Key("List").BeginArray().EndArray();
//   w.EndObject();
//   w.Text() == R"({"Level":0,"MusicVolume":1.0,"List":[]})"
//
// Commas are placed by the writer. Strings are escaped as JSON requires; bytes that are not valid UTF-8
// are replaced by U+FFFD so the text always parses.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the current object.
    JsonWriter& Key(std::string_view name);

    JsonWriter& Int(std::int64_t value);
    JsonWriter& UInt(std::uint64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Float(float value);
    JsonWriter& String(std::string_view value);
    JsonWriter& Null();

    const std::string& Text() const { return out_; }
    std::string Take();

    // A quoted, escaped JSON string.
    static void AppendString(std::string& out, std::string_view value);

    // A whole document in compact form, members in the document's own order (insertion order for an
    // ordered document, sorted for a plain one). Non-integer numbers are written as 32-bit floats: the
    // game's data hold floats, and a float kept in a document as a double would otherwise print with
    // all its binary noise (0.1f as 0.10000000149011612).
    static std::string Dump(const nlohmann::ordered_json& document);
    static std::string Dump(const nlohmann::json& document);

private:
    void BeforeValue();

    struct Level {
        bool object;
        bool empty;
    };
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace engine
