#pragma once
// An Android intent as the game builds it: an action, a data URI, a target
// package, a MIME type, text extras and flags. A chooser wraps the intent it
// offers. The constant names are the ones the Android side knows them by.
#include <map>
#include <memory>
#include <string>

namespace platform {

struct Intent {
    static constexpr const char* ACTION_VIEW = "ACTION_VIEW";
    static constexpr const char* ACTION_SEND = "ACTION_SEND";
    static constexpr const char* ACTION_CHOOSER = "ACTION_CHOOSER";
    static constexpr const char* ACTION_MAIN = "ACTION_MAIN";
    static constexpr const char* EXTRA_SUBJECT = "EXTRA_SUBJECT";
    static constexpr const char* EXTRA_TEXT = "EXTRA_TEXT";
    static constexpr const char* EXTRA_TITLE = "EXTRA_TITLE";
    static constexpr int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

    std::string action;
    std::string data;     // URI
    std::string package;  // target app; empty: any that handles the action
    std::string type;     // MIME type
    std::map<std::string, std::string> extras;
    int flags = 0;
    std::shared_ptr<const Intent> target;  // the offered intent of a chooser

    Intent& putExtra(const std::string& key, std::string value) {
        extras[key] = std::move(value);
        return *this;
    }
    std::string extra(const std::string& key) const {
        auto it = extras.find(key);
        return it == extras.end() ? std::string() : it->second;
    }

    // A chooser titled `title` that offers `target` to the user's apps.
    static Intent createChooser(Intent target, std::string title);
};

// One line for logs and records: "ACTION_VIEW data=market://... package=...".
std::string describe(const Intent& intent);

}  // namespace platform
