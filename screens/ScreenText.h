#pragma once
// How the menu screens write numbers into their labels and read the numbers
// in their buttons' object names ("Level12", "WeaponW3").
#include <string>
#include <string_view>

class ScreenText {
public:
    // The shortest form that reads back the same within the seven significant
    // digits a float holds: "1", "1.5", "0.07", "399.8" (1999 × 0.2f, whose
    // shortest exact form is 399.80002).
    static std::string plainNumber(float v);
    // Two decimals: "1.00".
    static std::string twoDecimals(float v);
    // The whole number (0 or more) after `prefix` in `name`; -1 when the name
    // does not start with it or the rest is not digits alone.
    static int numberAfter(std::string_view name, std::string_view prefix);
};
