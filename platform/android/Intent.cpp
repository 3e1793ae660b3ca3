/*
 * Builds chooser intents and flattens an intent into one line of text, leaving out empty fields.
 */
#include "platform/android/Intent.h"

namespace platform {

Intent Intent::createChooser(Intent target, std::string title) {
    Intent chooser;
    chooser.action = ACTION_CHOOSER;
    chooser.putExtra(EXTRA_TITLE, std::move(title));
    // Held as const because copies of the chooser share this one target.
    chooser.target = std::make_shared<const Intent>(std::move(target));
    return chooser;
}

std::string describe(const Intent& intent) {
    std::string s = intent.action;
    if (!intent.data.empty()) s += " data=" + intent.data;
    if (!intent.package.empty()) s += " package=" + intent.package;
    if (!intent.type.empty()) s += " type=" + intent.type;
    for (const auto& [k, v] : intent.extras) s += " " + k + "=" + v;
    if (intent.flags) s += " flags=" + std::to_string(intent.flags);
    // Recursion puts the offered intent in brackets, as in "ACTION_CHOOSER EXTRA_TITLE=Share
    // [ACTION_SEND]".
    if (intent.target) s += " [" + describe(*intent.target) + "]";
    return s;
}

}  // namespace platform
