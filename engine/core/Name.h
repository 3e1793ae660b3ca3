#pragma once
// Interned names: a message or method name becomes a small integer once, so
// calls by name are a table lookup, never a chain of string compares.
#include <algorithm>
#include <cstddef>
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

// A name written in code as a literal, interned the first time its call site
// runs and never again:
//     using namespace engine::literals;
//     target.sendMessageUpwards("ApplyDamage"_name, true);
template <std::size_t N>
struct NameLiteral {
    constexpr NameLiteral(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N] = {};
};

namespace literals {
template <NameLiteral S>
NameId operator""_name() {
    static const NameId id = internName(S.view());
    return id;
}
}  // namespace literals

}  // namespace engine
