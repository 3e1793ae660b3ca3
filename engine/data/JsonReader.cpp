/*
 * Reads JSON in two stages. StrictBuilder turns the nlohmann parser's events into a document,
 * throwing DataError on the first fault; a JsonReader then wraps one object of it and converts
 * members on request. Failed checks go through wrong() or fail(), which add the file and the
 * object's place. A reader keeps a reference to its JSON value, so the document must outlive it.
 */
#include "engine/data/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

using Json = JsonReader::Json;

namespace {

// Builds the document event by event, so that a repeated key and runaway
// nesting are refused as they are read (the library would silently keep the
// last of two equal keys).
class StrictBuilder {
public:
    // Both arguments are held by reference and must outlive the builder, as they do in parse().
    StrictBuilder(Json& root, const std::string& file) : root_(root), file_(file) {}

    // The handlers return true to keep the parser going; refusals are thrown, so false is never
    // returned.
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(std::int64_t v) { return put(Json(v)); }
    bool number_unsigned(std::uint64_t v) { return put(Json(v)); }
    bool number_float(double v, const std::string&) { return put(Json(v)); }
    bool string(std::string& v) { return put(Json(std::move(v))); }
    // Completes the interface the parser expects; JSON text produces no binary values.
    bool binary(Json::binary_t&) { return put(Json()); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        Frame& f = stack_.back();
        // Checked before the value is read, so the first value is never overwritten.
        if (f.value->contains(k)) throw DataError(file_, pathOf(stack_.size()), k, "duplicate key");
        f.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // Drops the library's tag: "[json.exception.parse_error.101] parse error at ..." becomes
        // "parse error at ...". A message without the tag is kept whole.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        throw DataError(file_, "", "", "bad JSON: " + what);
    }

private:
    struct Frame {
        // Points into the tree under construction. It stays valid because only the innermost open
        // container grows: a parent list gets its next element after this frame is popped, so it
        // cannot reallocate underneath it.
        Json* value;
        std::string key;  // the member being read, in an object
    };

    // Stores a value where the parser now stands (the root, the end of a list, or the pending key)
    // and returns its final address, which open() needs for the new frame.
    Json* place(Json&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& f = stack_.back();
        if (f.value->is_array()) {
            f.value->push_back(std::move(v));
            return &f.value->back();
        }
        Json& slot = (*f.value)[f.key];
        slot = std::move(v);
        return &slot;
    }
    bool put(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json&& v) {
        // The stack holds the containers already open, so 256 levels are accepted and the 257th is
        // refused before it is stored.
        if (stack_.size() >= static_cast<std::size_t>(JsonReader::kMaxDepth))
            throw DataError(file_, pathOf(stack_.size()), "",
                            "nested deeper than " + std::to_string(JsonReader::kMaxDepth));
        Json* p = place(std::move(v));
        stack_.push_back({p, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
    // "layers[0].states" for the first `depth` open containers; built only
    // for a message.
    std::string pathOf(std::size_t depth) const {
        std::string s;
        // Each frame but the last gives the step into the next one. For {"layers":[{"states":[ the
        // four frames give "layers", then "[0]", then ".states". A list's open element is its
        // last, hence size() - 1.
        for (std::size_t i = 1; i < depth; ++i) {
            const Frame& outer = stack_[i - 1];
            if (outer.value->is_array()) s += "[" + std::to_string(outer.value->size() - 1) + "]";
            else s += (s.empty() ? "" : ".") + outer.key;
        }
        return s;
    }

    Json& root_;
    const std::string& file_;
    std::vector<Frame> stack_;
};

}  // namespace

Json JsonReader::parse(std::string_view text, const std::string& file, bool comments) {
    Json root;
    StrictBuilder builder(root, file);
    // The `true` asks for strict parsing, so text after the document is an error. The result can
    // be ignored because parse_error() throws.
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, comments);
    return root;
}

std::string JsonReader::describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return j.dump();
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::optional<float> JsonReader::toFloat(const Json& j) {
    // Goes through double so that the range can be tested before narrowing: 1e300 is a number but
    // gives nullopt.
    return j.is_number() ? toFloat(j.get<double>()) : std::nullopt;
}

std::optional<int> JsonReader::toInt(const Json& j) {
    // The library also calls unsigned values integers, so this test must come first; read as
    // int64, 18446744073709551615 would turn into -1 and be accepted. A value written 3.0 is a
    // float and gives nullopt.
    if (j.is_number_unsigned()) return toInt(j.get<std::uint64_t>());
    if (j.is_number_integer()) return toInt(j.get<std::int64_t>());
    return std::nullopt;
}

bool JsonReader::within(double v, Limit limit) {
    switch (limit) {
        case Limit::Any: return true;
        case Limit::Positive: return v > 0;
        case Limit::NonNegative: return v >= 0;
    }
    return false;
}

std::string JsonReader::spelling(bool integer, Limit limit) {
    std::string s = integer ? "an int" : "a number";
    switch (limit) {
        case Limit::Any: return s;
        case Limit::Positive: return s + " above 0";
        case Limit::NonNegative: return s + ", 0 or more";
    }
    return s;
}

JsonReader::JsonReader(const Json& j, std::string where, std::string file)
    : j_(j), where_(std::move(where)), file_(std::move(file)) {
    // Checked once here so that the lookups in member() can take an object for granted.
    if (!j_.is_object()) wrong("", "an object", j_);
}

JsonReader JsonReader::child(const Json& j, const std::string& step) const {
    std::string where = where_;
    // At the top level the leading dot is dropped: ".layers" gives "layers", and a further step
    // "[0]" gives "layers[0]".
    if (!step.empty() && step.front() == '.' && where.empty()) where = step.substr(1);
    else where += step;
    return JsonReader(j, std::move(where), file_);
}

const Json* JsonReader::member(const char* key, bool required, const char* expected) const {
    // A member set to null counts as present, so an optional one written as null fails its type
    // check and does not keep the default.
    auto it = j_.find(key);
    if (it != j_.end()) return &*it;
    if (required) fail(key, std::string("missing (expects ") + expected + ")");
    return nullptr;
}

float JsonReader::number(const Json& v, const std::string& field, Limit limit) const {
    auto f = toFloat(v);
    // The range is tested on the converted float: 1e-60 becomes 0 and so fails Limit::Positive.
    if (!f || !within(*f, limit)) wrong(field, spelling(false, limit), v);
    return *f;
}

void JsonReader::numbers(const Json& v, const std::string& field, float* out, std::size_t n) const {
    // `out` is filled while checking, so [1, 2, "x"] read as three numbers writes the first two
    // before it throws.
    bool ok = v.is_array() && v.size() == n;
    for (std::size_t i = 0; ok && i < n; ++i) {
        auto f = toFloat(v[i]);
        ok = f.has_value();
        if (ok) out[i] = *f;
    }
    if (!ok) wrong(field, "a list of " + std::to_string(n) + " numbers", v);
}

float JsonReader::number(const char* key, Limit limit) const {
    float v = 0;
    (void)member(key, true, spelling(false, limit).c_str());
    // member() has already thrown if the key is missing, so the optional overload must find it and
    // its result needs no test. The other required readers work the same way.
    number(key, v, limit);
    return v;
}

bool JsonReader::number(const char* key, float& out, Limit limit) const {
    const Json* v = member(key, false, "");
    if (!v) return false;
    out = number(*v, key, limit);
    return true;
}

int JsonReader::integer(const char* key, Limit limit) const {
    int v = 0;
    (void)member(key, true, spelling(true, limit).c_str());
    integer(key, v, limit);
    return v;
}

bool JsonReader::integer(const char* key, int& out, Limit limit) const {
    const Json* v = member(key, false, "");
    if (!v) return false;
    auto i = toInt(*v);
    // An empty `i` covers both a non-integer and one too large for int. The throw comes before the
    // assignment, so `out` keeps its old value.
    if (!i || !within(*i, limit)) wrong(key, spelling(true, limit), *v);
    out = *i;
    return true;
}

std::string JsonReader::string(const char* key) const {
    std::string s;
    (void)member(key, true, "a string");
    string(key, s);
    return s;
}

bool JsonReader::string(const char* key, std::string& out) const {
    const Json* v = member(key, false, "");
    if (!v) return false;
    if (!v->is_string()) wrong(key, "a string", *v);
    out = v->get<std::string>();
    return true;
}

bool JsonReader::boolean(const char* key, bool& out) const {
    const Json* v = member(key, false, "");
    if (!v) return false;
    if (!v->is_boolean()) wrong(key, "true or false", *v);
    out = v->get<bool>();
    return true;
}

const Json* JsonReader::list(const char* key, bool required) const {
    const Json* v = member(key, required, "a list");
    // A null `v` can only mean a missing optional member here, and it is passed on to the caller.
    if (v && !v->is_array()) wrong(key, "a list", *v);
    return v;
}

const Json* JsonReader::object(const char* key, bool required) const {
    const Json* v = member(key, required, "an object");
    if (v && !v->is_object()) wrong(key, "an object", *v);
    return v;
}

}  // namespace engine
