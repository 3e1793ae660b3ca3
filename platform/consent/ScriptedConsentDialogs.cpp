/*
 * Stands in for a user facing the terms and consent dialogs. Showing a dialog records it, keeps
 * its contents and reads the scenario under the mutex, then posts the user's answer to a
 * PackageThread. That task stores the result first and calls onClosed after, so the callback can
 * already query the new state. The tasks own the shared state and may finish after this object is
 * gone.
 */
#include "platform/consent/ScriptedConsentDialogs.h"

namespace platform {

ScriptedConsentDialogs::ScriptedConsentDialogs(AdScenario scenario) { shared_->consent = scenario.consent; }

void ScriptedConsentDialogs::setScenario(const AdScenario& scenario) {
    std::lock_guard lock(shared_->mutex);
    // Replaces termsAccepted too, so an acceptance recorded earlier gives way to the scenario's
    // value. Stored section states are kept.
    shared_->consent = scenario.consent;
}

std::vector<ConsentSection> ScriptedConsentDialogs::lastSections() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->sections;
}

std::vector<ConsentLink> ScriptedConsentDialogs::lastLinks() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->links;
}

bool ScriptedConsentDialogs::termsOfServiceAccepted() {
    std::lock_guard lock(shared_->mutex);
    return shared_->consent.termsAccepted;
}

void ScriptedConsentDialogs::showTermsOfService(const std::vector<ConsentLink>& links, std::function<void()> onClosed) {
    std::string detail;
    for (const auto& l : links) detail += (detail.empty() ? "" : " ") + l.url;
    script_->enter("terms", detail);
    double delay;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->links = links;
        // The dialog stays open for good: the links are kept, but nothing is accepted and onClosed
        // is not called.
        if (!shared_->consent.termsDialogCloses) return;
        delay = shared_->consent.delay;
    }
    thread_->post(delay, [shared = shared_, onClosed] {
        {
            std::lock_guard lock(shared->mutex);
            shared->consent.termsAccepted = true;
        }
        if (onClosed) onClosed();
    });
}

bool ScriptedConsentDialogs::isGDPRApplicable() {
    std::lock_guard lock(shared_->mutex);
    return shared_->consent.gdprApplies;
}

void ScriptedConsentDialogs::showConsentDialog(const std::vector<ConsentSection>& sections,
                                               const std::vector<ConsentLink>& privacyPolicies,
                                               std::function<void()> onClosed) {
    std::string detail;
    // Sections "ads" and "stats" with one policy url u give "ads stats | u".
    for (const auto& s : sections) detail += s.id + " ";
    detail += "|";
    for (const auto& l : privacyPolicies) detail += " " + l.url;
    script_->enter("consent", detail);
    std::string answer;
    double delay;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->sections = sections;
        shared_->links = privacyPolicies;
        // The answer is fixed when the dialog opens; a later setScenario doesn't change a dialog
        // already showing.
        answer = shared_->consent.consentAnswer;
        delay = shared_->consent.delay;
    }
    if (answer == "never") return;
    thread_->post(delay, [shared = shared_, sections, answer, onClosed] {
        {
            std::lock_guard lock(shared->mutex);
            for (const auto& s : sections) {
                // An answer other than "yes" or "no" stores NotGiven, overwriting what an earlier
                // dialog stored for that section.
                ConsentState state = ConsentState::NotGiven;
                if (answer == "yes") state = ConsentState::Yes;
                else if (answer == "no") state = ConsentState::No;
                shared->states[s.id] = state;
            }
        }
        if (onClosed) onClosed();
    });
}

ConsentState ScriptedConsentDialogs::consentState(const std::string& sectionId) {
    std::lock_guard lock(shared_->mutex);
    auto it = shared_->states.find(sectionId);
    // Uses find rather than the map's operator[], so asking about an unknown section adds no
    // entry.
    return it == shared_->states.end() ? ConsentState::NotGiven : it->second;
}

std::shared_ptr<ConsentDialogs> ConsentDialogs::makeDefault() { return std::make_shared<ScriptedConsentDialogs>(); }

}  // namespace platform
