#pragma once
// Reads the members of one JSON object for the animation files, each checked
// for its type; a failure leaves `error` saying where and what.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    using Json = nlohmann::json;

    JsonReader(const Json& j, std::string where, std::string& error) : j_(j), where_(std::move(where)), error_(error) {}

    // Parses `text` as a JSON object into `out`.
    static bool parseObject(const std::string& text, Json& out, std::string& error) {
        out = Json::parse(text, nullptr, false);
        if (out.is_discarded() || !out.is_object()) {
            error = "not a JSON object";
            return false;
        }
        return true;
    }

    // Each returns false (with `error` set) when the member has the wrong
    // type, or is missing and required; a missing optional one keeps `out`.
    bool string(const char* key, std::string& out, bool required = false) {
        if (!j_.contains(key)) return !required || fail(std::string("needs \"") + key + "\"");
        if (!j_[key].is_string()) return fail(std::string("\"") + key + "\" must be a string");
        out = j_[key].get<std::string>();
        return true;
    }
    bool number(const char* key, float& out, bool required = false) {
        if (!j_.contains(key)) return !required || fail(std::string("needs a number \"") + key + "\"");
        if (!finite(j_[key])) return fail(std::string("\"") + key + "\" must be a number");
        out = j_[key].get<float>();
        return true;
    }
    bool boolean(const char* key, bool& out) {
        if (!j_.contains(key)) return true;
        if (!j_[key].is_boolean()) return fail(std::string("\"") + key + "\" must be true or false");
        out = j_[key].get<bool>();
        return true;
    }
    // `out` is null when the member is missing.
    bool list(const char* key, const Json*& out) {
        out = nullptr;
        if (!j_.contains(key)) return true;
        if (!j_[key].is_array()) return fail(std::string("\"") + key + "\" must be a list");
        out = &j_[key];
        return true;
    }
    bool fail(const std::string& why) {
        error_ = where_ + why;
        return false;
    }

    // A number a float can hold: a bigger one would turn into infinity (or
    // worse) on the way in.
    static bool finite(const Json& v) {
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    }
    // An integer an int can hold.
    static bool fitsInt(const Json& v) {
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        if (!v.is_number_integer()) return false;
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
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

private:
    const Json& j_;
    std::string where_;
    std::string& error_;
};

}  // namespace engine
