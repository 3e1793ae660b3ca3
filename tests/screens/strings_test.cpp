/*
 * Checks StringZk::Format row by row: each {n} takes the value at index n, surplus values are
 * ignored, and a brace that opens no placeholder stays.
 */
#include <gtest/gtest.h>

#include "screens/StringZk.h"

namespace {

TEST(StringZkTest, FormatFillsNumberedPlaceholders) {
    struct Case {
        std::string text;
        // The backing arrays live as long as `cases`; a Case copied into longer-lived storage
        // would dangle.
        std::initializer_list<std::string_view> values;
        std::string expected;
    };
    const Case cases[] = {
        {StringZk::PlayGunOnce, {"AWP"}, "Play AWP Once"},
        {StringZk::WatchVideo, {"1"}, "Watch 1 Videos"},
        {StringZk::UpgradeToNeed, {"5", "12000"}, "Upgrade To 5 Defense,Need 12000 Coins"},
        {StringZk::AvoidAd, {"50"}, "Avoid 50% AD"},
        {StringZk::UnlockGun, {"ignored"}, "Unlock Gun"},
        // A value that is missing leaves its placeholder showing.
        {StringZk::UpgradeToNeed, {"5"}, "Upgrade To 5 Defense,Need {1} Coins"},
        {"{0}{0} {", {"x"}, "xx {"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringZk::Format(c.text, c.values), c.expected) << c.text;
}

}  // namespace
