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

// A name written in code, interned once where it is defined rather than at
// every call:
//     static const engine::Name kApplyDamage("ApplyDamage");
//     target.sendMessage(kApplyDamage, 10.0f);
class Name {
public:
    explicit Name(std::string_view text) : id_(internName(text)) {}
    NameId id() const { return id_; }
    operator NameId() const { return id_; }
    const std::string& text() const { return nameText(id_); }

private:
    NameId id_;
};

}  // namespace engine
