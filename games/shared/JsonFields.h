#pragma once
// Reading the game's JSON files (scenes, levels) from strangers: each field is
// checked for its kind and range, and the first wrong one is turned down with
// one line that names the object and the field, so a refused file changes nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace json_fields {

using Json = nlohmann::ordered_json;

inline constexpr std::size_t kMaxNameLength = 64;

// Bounds every body in a file stays within; the engine misbehaves or the screen never
// shows past them.
namespace limits {
inline constexpr double kMaxCoordinate = 4000;  // pixels from the screen's corner, either way
inline constexpr int kMaxBoxSide = 2000;        // pixels
inline constexpr int kMaxRadius = 1000;         // pixels
inline constexpr double kMaxAngle = 1e6;        // degrees; a spinning ball's angle keeps growing
inline constexpr double kMaxDensity = 100;
inline constexpr double kMaxFriction = 10;
}  // namespace limits

// Reads fields out of one object, saying which object and which field when one is wrong.
class JsonFields {
public:
    JsonFields(const Json& object, std::string where, std::string* error)
        : object(object), where(std::move(where)), error(error) {}

    bool Has(const char* name) const { return object.contains(name); }
    // Text in quotes, 1 to kMaxNameLength characters.
    bool Text(const char* name, std::string* out, std::optional<std::string> fallback = {}) {
        const Json* j = Find(name, fallback.has_value());
        if (!j) {
            if (!fallback) return false;
            *out = *fallback;
            return true;
        }
        if (!j->is_string()) return Fail(Quoted(name) + " must be text in quotes");
        const std::string& text = j->get_ref<const std::string&>();
        if (text.empty() || text.size() > kMaxNameLength)
            return Fail(Quoted(name) + " must be 1 to " + std::to_string(kMaxNameLength) + " characters long");
        *out = text;
        return true;
    }

    bool Number(const char* name, double lo, double hi, double* out, std::optional<double> fallback = {}) {
        const Json* j = Find(name, fallback.has_value());
        if (!j) {
            if (!fallback) return false;
            *out = *fallback;
            return true;
        }
        return CheckNumber(*j, Quoted(name), lo, hi, out);
    }
    bool Whole(const char* name, int lo, int hi, int* out, std::optional<int> fallback = {}) {
        const Json* j = Find(name, fallback.has_value());
        if (!j) {
            if (!fallback) return false;
            *out = *fallback;
            return true;
        }
        return CheckWhole(*j, Quoted(name), lo, hi, out);
    }
    bool Flag(const char* name, bool* out, std::optional<bool> fallback = {}) {
        const Json* j = Find(name, fallback.has_value());
        if (!j) {
            if (!fallback) return false;
            *out = *fallback;
            return true;
        }
        if (!j->is_boolean()) return Fail(Quoted(name) + " must be true or false");
        *out = j->get<bool>();
        return true;
    }
    // Two numbers, [x, y].
    bool Pair(const char* name, double lo, double hi, double* x, double* y, bool optional = false) {
        const Json* j = Find(name, optional);
        if (!j) return optional;
        if (!j->is_array() || j->size() != 2) return Fail(Quoted(name) + " must be two numbers, [x, y]");
        return CheckNumber((*j)[0], Quoted(name), lo, hi, x) && CheckNumber((*j)[1], Quoted(name), lo, hi, y);
    }
    bool WholePair(const char* name, int lo, int hi, int* x, int* y) {
        const Json* j = Find(name, false);
        if (!j) return false;
        if (!j->is_array() || j->size() != 2) return Fail(Quoted(name) + " must be two whole numbers");
        return CheckWhole((*j)[0], Quoted(name), lo, hi, x) && CheckWhole((*j)[1], Quoted(name), lo, hi, y);
    }
    // A name from the list; its index goes to *out.
    bool Name(const char* name, std::span<const char* const> known, int* out) {
        const Json* j = Find(name, false);
        if (!j) return false;
        if (!j->is_string()) return Fail(Quoted(name) + " must be a name in quotes");
        const std::string& text = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < known.size(); ++i) {
            if (text == known[i]) {
                *out = static_cast<int>(i);
                return true;
            }
        }
        return Fail(Quoted(name) + " names something this game does not have: \"" + Shown(text) + "\"");
    }
    bool Fail(const std::string& why) {
        *error = where.empty() ? why : where + ": " + why;
        return false;
    }
    static std::string Shown(const std::string& text) {
        std::string shown;
        for (char c : text.substr(0, kMaxNameLength)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
        return text.size() > kMaxNameLength ? shown + "..." : shown;
    }

private:
    static std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }
    const Json* Find(const char* name, bool optional) {
        const auto it = object.find(name);
        if (it == object.end()) {
            if (!optional) Fail(Quoted(name) + " is missing");
            return nullptr;
        }
        return &*it;
    }
    bool CheckNumber(const Json& j, const std::string& name, double lo, double hi, double* out) {
        if (!j.is_number()) return Fail(name + " must be a number");
        const double value = j.get<double>();
        if (!std::isfinite(value)) return Fail(name + " is not a finite number");
        if (value < lo || value > hi)
            return Fail(name + " must be between " + Figure(lo) + " and " + Figure(hi) + " (it is " + Figure(value) + ")");
        *out = value;
        return true;
    }
    bool CheckWhole(const Json& j, const std::string& name, int lo, int hi, int* out) {
        if (!j.is_number_integer()) return Fail(name + " must be a whole number");
        const bool negative = j.is_number_integer() && !j.is_number_unsigned() && j.get<std::int64_t>() < 0;
        const std::int64_t value = negative ? j.get<std::int64_t>()
                                            : static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                  j.get<std::uint64_t>(), std::uint64_t{1} << 40));
        if (value < lo || value > hi)
            return Fail(name + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        *out = static_cast<int>(value);
        return true;
    }
    static std::string Figure(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    const Json& object;
    std::string where;
    std::string* error;
};

// Parses text as one of the game's files: at most maxBytes, JSON, "format" as given and a
// "version" from 1 to newest. `what` names the kind of file in the errors ("scene", "level").
inline bool OpenDocument(std::string_view text, std::size_t maxBytes, const char* format, const char* what,
                         int newest, Json* doc, int* version, std::string* error) {
    if (text.size() > maxBytes) {
        *error = std::string("too large to be a ") + what + " (over " + std::to_string(maxBytes >> 10) + " KB)";
        return false;
    }
    try {
        *doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        *error = "damaged: not readable as JSON past byte " + std::to_string(e.byte);
        return false;
    } catch (const Json::exception&) {
        *error = "damaged: not readable as JSON";
        return false;
    }
    if (!doc->is_object() || !doc->contains("format") || (*doc)["format"] != format) {
        *error = std::string("not a ") + what + " of this game (no \"format\": \"" + format + "\")";
        return false;
    }
    JsonFields top(*doc, "", error);
    if (!top.Whole("version", 1, 1 << 30, version)) return false;
    if (*version > newest) {
        *error = std::string("made by a newer version of the game (") + what + " version " + std::to_string(*version) +
                 "; this one reads up to " + std::to_string(newest) + ")";
        return false;
    }
    return true;
}

}  // namespace json_fields
