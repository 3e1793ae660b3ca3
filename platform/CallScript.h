#pragma once
// The script and the record shared by every stand-in: each operation the
// stand-in offers is entered here by name, which records the call and says
// whether to answer normally, fail the way that operation fails on a phone,
// or throw a PlatformError. Thread-safe: stand-ins are called from network
// and service threads as well as the main thread.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LatestLog.h"

namespace platform {

enum class Outcome { Answer, Fail, Throw };

class CallScript {
public:
    // The next `times` calls of `op` (every call when times < 0) fail or throw
    // with `message`; times 0 scripts nothing. answer() returns `op` to normal.
    void fail(std::string_view op, int times = -1);
    void throwError(std::string_view op, std::string message, int times = -1);
    void answer(std::string_view op);

    // Records "op" or "op detail" and gives Answer or Fail; throws
    // PlatformError when the op is scripted to throw.
    Outcome enter(std::string_view op, std::string_view detail = {});

    std::vector<std::string> calls() const;  // the latest, in the order they were made
    int count(std::string_view op) const;
    void clearCalls();

private:
    struct Rule {
        Outcome outcome = Outcome::Answer;
        std::string message;
        int times = -1;
    };
    void script(std::string_view op, Rule rule);

    mutable std::mutex mutex_;
    std::map<std::string, Rule, std::less<>> rules_;
    LatestLog<std::string> calls_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace platform
