/*
 * Builds JSON text by appending to one string, while a stack of open objects and arrays decides
 * where commas go. Each value call first passes through BeforeValue, which writes the comma that
 * separates the value from the one before it, whereas Key places the comma for a member itself.
 * The caller must pair each Begin with its End and call Key before each member's value, because
 * the stack only tracks commas. Dump walks a parsed document recursively and replays it through
 * the same calls, so both routes give one format.
 */
#include "engine/platform/JsonWriter.h"

#include "engine/platform/JsonFloat.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative and
    // miss the range tests below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t length;
    std::uint32_t code;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are left out here and the
    // overlong check below needs no two-byte case.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and this test keeps the loop from
    // reading past it.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits. For E2 82 AC the code goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// A template because nlohmann's plain and ordered documents are different types. It recurses once
// per nesting level, so stack use grows with the document's depth.
template <class Document> void DumpValue(JsonWriter& w, const Document& v) {
    using Type = nlohmann::json::value_t;
    switch (v.type()) {
    case Type::object:
        w.BeginObject();
        for (auto it = v.begin(); it != v.end(); ++it) {
            w.Key(it.key());
            DumpValue(w, it.value());
        }
        w.EndObject();
        return;
    case Type::array:
        w.BeginArray();
        for (const auto& item : v)
            DumpValue(w, item);
        w.EndArray();
        return;
    case Type::string:
        w.String(v.template get_ref<const std::string&>());
        return;
    case Type::boolean:
        w.Bool(v.template get<bool>());
        return;
    case Type::number_integer:
        w.Int(v.template get<std::int64_t>());
        return;
    case Type::number_unsigned:
        w.UInt(v.template get<std::uint64_t>());
        return;
    case Type::number_float:
        w.Float(static_cast<float>(v.template get<double>()));
        return;
    case Type::null:
    // These kinds have no JSON form, so null stands in and the text stays valid.
    case Type::binary:
    case Type::discarded:
        w.Null();
        return;
    }
    w.Null();
}

} // namespace

// Must run before any value text is appended. After a key it only consumes the flag, since Key has
// dealt with the comma. In [1,2] the first Int finds the level empty and just marks it used, and
// the second writes the comma. Outside any container it adds nothing.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!levels_.empty()) {
        if (!levels_.back().empty) out_.push_back(',');
        levels_.back().empty = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_.push_back('{');
    // Pushed after BeforeValue, so that the comma and the used mark go to the parent and not to
    // the new object.
    levels_.push_back({true, true});
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_.push_back('}');
    // Calling pop_back on an empty vector is undefined, hence the test.
    if (!levels_.empty()) levels_.pop_back();
    afterKey_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_.push_back('[');
    levels_.push_back({false, true});
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_.push_back(']');
    if (!levels_.empty()) levels_.pop_back();
    afterKey_ = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    if (!levels_.empty()) {
        if (!levels_.back().empty) out_.push_back(',');
        levels_.back().empty = false;
    }
    AppendString(out_, name);
    out_.push_back(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    BeforeValue();
    JsonFloat::AppendTo(out_, value);
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendString(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

// A moved-from string has an unspecified content, so it is cleared explicitly. With the other
// state reset too, the writer can start a new text.
std::string JsonWriter::Take() {
    std::string text = std::move(out_);
    out_.clear();
    levels_.clear();
    afterKey_ = false;
    return text;
}

void JsonWriter::AppendString(std::string& out, std::string_view value) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(Hex[c >> 4]);
                out.push_back(Hex[c & 0xF]);
            } else if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (std::size_t n = Utf8SequenceLength(value, i)) {
                out.append(value.substr(i, n));
                // The index already stands behind the whole sequence, so the continue skips the
                // increment below.
                i += n;
                continue;
            } else {
                out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no valid sequence
            }
        }
        // Moves one byte even after an invalid one, so the scan picks up again at once: E2 82 41
        // gives two replacement characters and then "A".
        ++i;
    }
    out.push_back('"');
}

std::string JsonWriter::Dump(const nlohmann::ordered_json& document) {
    JsonWriter w;
    DumpValue(w, document);
    return w.Take();
}

std::string JsonWriter::Dump(const nlohmann::json& document) {
    JsonWriter w;
    DumpValue(w, document);
    return w.Take();
}

} // namespace engine
