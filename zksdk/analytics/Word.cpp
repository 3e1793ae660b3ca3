/*
 * Formats double and float through one template that keeps the argument's own type, so 9.9f gives
 * "9.9" and not the longer digits of its double value.
 */
#include "zksdk/analytics/Word.h"

#include <charconv>

namespace ZkSDK::Analytics {

namespace {
template <class T>
std::string shortest(T x) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}
}  // namespace

std::string numberText(double x) { return shortest(x); }
std::string numberText(float x) { return shortest(x); }

}  // namespace ZkSDK::Analytics
