#pragma once
// One word of an analytics event: text, or null. Booleans read "True" and
// "False", numbers their shortest decimal form ("10", "9.9"), enumeration
// members their names (any enumeration with a wordOf overload).
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZkSDK::Analytics {

// Shortest text that reads back as the same number: 10 → "10", 9.9f → "9.9".
std::string numberText(double x);
std::string numberText(float x);
inline std::string_view boolText(bool b) { return b ? "True" : "False"; }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { wordOf(e) } -> std::convertible_to<std::string_view>;
};

class Word {
public:
    Word(std::nullopt_t) {}
    Word(const char* s) {
        if (s) text_ = s;
    }
    Word(std::string s) : text_(std::move(s)) {}
    Word(std::string_view s) : text_(std::string(s)) {}
    Word(const std::optional<std::string>& s) : text_(s) {}
    Word(bool b) : text_(std::string(boolText(b))) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Word(T n) : text_(std::to_string(n)) {}
    template <std::floating_point T>
    Word(T x) : text_(numberText(x)) {}
    template <NamedEnum E>
    Word(E e) : text_(std::string(wordOf(e))) {}

    bool isNull() const { return !text_; }
    // The text; empty for a null word.
    std::string_view text() const { return text_ ? std::string_view(*text_) : std::string_view(); }

private:
    std::optional<std::string> text_;
};

}  // namespace ZkSDK::Analytics
