/*
 * Keeps at most one rule per operation name and looks it up on each entry; scripting an operation
 * again replaces its rule. enter() records the call before it acts on the rule, so calls that fail
 * or throw are listed and counted too.
 */
#include "platform/CallScript.h"

#include "platform/PlatformError.h"

namespace platform {

void CallScript::fail(std::string_view op, int times) { script(op, Rule{Outcome::Fail, {}, times}); }

void CallScript::throwError(std::string_view op, std::string message, int times) {
    script(op, Rule{Outcome::Throw, std::move(message), times});
}

void CallScript::script(std::string_view op, Rule rule) {
    std::lock_guard lock(mutex_);
    // Zero calls to fail is no failure at all, not a rule that never wears off.
    if (rule.times == 0) {
        if (auto it = rules_.find(op); it != rules_.end()) rules_.erase(it);
        return;
    }
    rules_[std::string(op)] = std::move(rule);
}

void CallScript::answer(std::string_view op) {
    std::lock_guard lock(mutex_);
    if (auto it = rules_.find(op); it != rules_.end()) rules_.erase(it);
}

Outcome CallScript::enter(std::string_view op, std::string_view detail) {
    std::string message;
    Outcome outcome = Outcome::Answer;
    {
        std::lock_guard lock(mutex_);
        std::string line(op);
        if (!detail.empty()) line.append(" ").append(detail);
        calls_.push(std::move(line));
        // Counts are not trimmed with the log: after 1500 calls since the last clear, count()
        // gives 1500 while calls() lists 1024.
        ++counts_[std::string(op)];
        if (auto it = rules_.find(op); it != rules_.end()) {
            outcome = it->second.outcome;
            message = it->second.message;
            // With times 2, the first two calls fail and the third answers. The outcome and
            // message are copied beforehand because erasing destroys the rule. A negative count is
            // left alone.
            if (it->second.times > 0 && --it->second.times == 0) rules_.erase(it);
        }
    }
    if (outcome == Outcome::Throw) throw PlatformError(message);
    return outcome;
}

std::vector<std::string> CallScript::calls() const {
    std::lock_guard lock(mutex_);
    return calls_.list();
}

int CallScript::count(std::string_view op) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(op);
    return it == counts_.end() ? 0 : it->second;
}

void CallScript::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    counts_.clear();
}

}  // namespace platform
