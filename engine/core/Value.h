#pragma once
// The argument of a call by name: none, bool, int, float, string, vector or
// object handle. Int and float convert into each other; any other mismatch
// means the receiver does not take this argument.
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Handle<Object>>;

// Reads `v` as T when the kinds agree (int and float convert).
template <class T>
std::optional<T> valueAs(const Value& v);

template <>
inline std::optional<bool> valueAs<bool>(const Value& v) {
    if (auto p = std::get_if<bool>(&v)) return *p;
    return std::nullopt;
}
template <>
inline std::optional<int> valueAs<int>(const Value& v) {
    if (auto p = std::get_if<int>(&v)) return *p;
    if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
    return std::nullopt;
}
template <>
inline std::optional<float> valueAs<float>(const Value& v) {
    if (auto p = std::get_if<float>(&v)) return *p;
    if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
    return std::nullopt;
}
template <>
inline std::optional<std::string> valueAs<std::string>(const Value& v) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    return std::nullopt;
}
template <>
inline std::optional<Vec3> valueAs<Vec3>(const Value& v) {
    if (auto p = std::get_if<Vec3>(&v)) return *p;
    return std::nullopt;
}
template <>
inline std::optional<Handle<Object>> valueAs<Handle<Object>>(const Value& v) {
    if (auto p = std::get_if<Handle<Object>>(&v)) return *p;
    return std::nullopt;
}

const char* valueKindName(const Value& v);

}  // namespace engine
