#pragma once
// The one reader of JSON data files: atlases, materials, audio clips,
// animation clips and controllers, the SDK's configuration, and (through the
// same value checks) scenes and templates.
//
// parse() refuses malformed JSON, a key given twice in one object and nesting
// deeper than kMaxDepth. A JsonReader then reads the members of one object,
// each checked for its type and range: a number a float or int cannot hold,
// a value of the wrong type, a missing required member or one outside its
// range throws DataError "file: where: field: reason", where `where` is the
// object's place in the file ("layers[0].states[1]") and `field` the member.
//
// Readers whose callers want a string (the resource kinds) catch DataError
// and pass on what(); a file name left empty is added by Resources.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"

namespace engine {

class JsonReader {
public:
    using Json = nlohmann::json;

    // Deeper than this is a broken or hostile file, not data.
    static constexpr int kMaxDepth = 256;

    // What range a number must lie in. Sizes and lengths are Positive,
    // counts and times NonNegative.
    enum class Limit { Any, Positive, NonNegative };

    // The whole file as a document. Throws DataError(file, "", "", "bad JSON: ...")
    // for malformed text, DataError(file, where, key, "duplicate key") for a
    // key given twice, and a nesting error past kMaxDepth.
    static Json parse(std::string_view text, const std::string& file = {}, bool comments = false);

    // The value as messages show it: a number or literal as written, else
    // "a string", "a list", "an object".
    static std::string describe(const Json& j);
    // A number a float holds (finite, within float range); an integer an int holds.
    static std::optional<float> toFloat(const Json& j);
    static std::optional<int> toInt(const Json& j);
    // Inline: the scene reader asks for every number of a scene.
    static std::optional<float> toFloat(double d) {
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
        return static_cast<float>(d);
    }
    static std::optional<int> toInt(std::int64_t i) {
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    static std::optional<int> toInt(std::uint64_t u) {
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    static bool within(double v, Limit limit);
    // "a number", "a number above 0", "an int, 0 or more", ...
    static std::string spelling(bool integer, Limit limit);

    // Reads the members of `j`, which must be an object (else throws).
    JsonReader(const Json& j, std::string where, std::string file = {});

    const Json& json() const { return j_; }
    const std::string& where() const { return where_; }
    bool has(const char* key) const { return j_.contains(key); }

    // Required members: missing or wrong, they throw.
    float number(const char* key, Limit limit = Limit::Any) const;
    int integer(const char* key, Limit limit = Limit::Any) const;
    std::string string(const char* key) const;
    // Optional members: when missing, `out` is kept and the result is false.
    bool number(const char* key, float& out, Limit limit = Limit::Any) const;
    bool integer(const char* key, int& out, Limit limit = Limit::Any) const;
    bool string(const char* key, std::string& out) const;
    bool boolean(const char* key, bool& out) const;
    // A list or object member, null when missing and not required.
    const Json* list(const char* key, bool required = false) const;
    const Json* object(const char* key, bool required = false) const;
    // A string member naming one of `names`.
    template <class E, std::size_t N>
    bool choice(const char* key, const std::pair<std::string_view, E> (&names)[N], E& out) const {
        std::string text;
        if (!string(key, text)) return false;
        if (enumFromName(names, text, out)) return true;
        std::string known;
        for (auto& [n, v] : names) known += (known.empty() ? "" : ", ") + std::string(n);
        fail(key, "unknown \"" + text + "\" (" + known + ")");
    }

    // A reader for an object inside this one: `j` sits at `where()` + `step`
    // (".name" or "[3]").
    JsonReader child(const Json& j, const std::string& step) const;
    // A value's checks, for list elements: `field` names it in messages.
    float number(const Json& v, const std::string& field, Limit limit = Limit::Any) const;
    // [a, b, ...] of exactly n numbers.
    void numbers(const Json& v, const std::string& field, float* out, std::size_t n) const;

    [[noreturn]] void fail(const std::string& field, const std::string& reason) const {
        throw DataError(file_, where_, field, reason);
    }

    // Looks `text` up in a table of {name, value} pairs.
    template <class E, std::size_t N>
    static bool enumFromName(const std::pair<std::string_view, E> (&names)[N], std::string_view text, E& out) {
        for (auto& [n, v] : names)
            if (n == text) {
                out = v;
                return true;
            }
        return false;
    }

    // Runs `read`, which throws DataError; returns its result, or a null one
    // with the message in `error`. For readers that report through a string.
    template <class Read>
    static auto orError(std::string& error, Read read) -> decltype(read()) {
        try {
            return read();
        } catch (const DataError& e) {
            error = e.what();
            return nullptr;
        }
    }

private:
    const Json* member(const char* key, bool required, const char* expected) const;
    [[noreturn]] void wrong(const std::string& field, const std::string& expected, const Json& got) const {
        fail(field, "expects " + expected + ", got " + describe(got));
    }

    const Json& j_;
    std::string where_;
    std::string file_;
};

}  // namespace engine
