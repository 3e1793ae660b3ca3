/*
 * Converts between numbers and the text of labels and object names, without keeping any state.
 * plainNumber tries the shortest exact form first and rounds to seven digits only when that form
 * is longer.
 */
#include "screens/ScreenText.h"

#include <charconv>
#include <cstdio>

namespace {
// The significant digits a float holds: seven (a figure such as 1999 × 0.2
// lands one step beside 399.8, and its eighth digit is noise of the product).
constexpr int kFloatDigits = 7;

// Counts digits from the first nonzero one up to an exponent: "0.07" gives 1, "399.80002" gives 8.
int significantDigits(std::string_view text) {
    int n = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++n;
    }
    return n;
}
}  // namespace

std::string ScreenText::plainNumber(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc{}) return "0";
    if (significantDigits(std::string_view(buf, static_cast<std::size_t>(end - buf))) <= kFloatDigits)
        return {buf, end};
    // The general format drops trailing zeros, so 399.80002 becomes "399.8" and not "399.8000".
    const auto seven = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, kFloatDigits);
    return seven.ec == std::errc{} ? std::string(buf, seven.ptr) : std::string("0");
}

std::string ScreenText::twoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

int ScreenText::numberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return -1;
    int n = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    // The number must reach the end of the name: "Level12" gives 12, while "Level12a", a bare
    // "Level" and a value too large for int give -1. "Level-3" parses, and the last line turns it
    // away.
    if (auto [p, ec] = std::from_chars(first, last, n); ec != std::errc{} || p != last || first == last) return -1;
    return n < 0 ? -1 : n;
}
