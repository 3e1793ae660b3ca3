/*
 * Registers the UI system on behalf of UI components and builds the text pieces of the screen
 * dump. The formatters are free functions without state, and uiColor() is put together from
 * uiNumber().
 */
#include "engine/ui/UiElement.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiElement::onCreate() { world().system<UiSystem>(); }

std::string uiNumber(float v) {
    if (!std::isfinite(v)) return v != v ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    // Trimming runs zeros first, then the point: "2.000" becomes "2." and then "2". The point
    // stops the loop, so "100.000" keeps its whole part. A tiny negative such as -0.0001 ends as
    // "-0", hence the last check.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string uiColor(const Color& c) {
    return '(' + uiNumber(c.r) + "," + uiNumber(c.g) + "," + uiNumber(c.b) + "," + uiNumber(c.a) + ")";
}

std::string uiQuoted(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += ch;
        }
    }
    return out + "\"";
}

}  // namespace engine
