#include "screens/ScreenText.h"

#include <charconv>
#include <cstdio>

std::string ScreenText::plainNumber(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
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
    if (auto [p, ec] = std::from_chars(first, last, n); ec != std::errc{} || p != last || first == last) return -1;
    return n < 0 ? -1 : n;
}
