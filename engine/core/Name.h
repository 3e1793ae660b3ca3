#pragma once
// Interned names: a message or method name becomes a small integer once, so
// calls by name are a table lookup, never a chain of string compares.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using NameId = std::uint32_t;

// Thread-safe. The same text always gives the same id.
NameId internName(std::string_view text);
const std::string& nameText(NameId id);

}  // namespace engine
