#pragma once
// The headless consent dialogs: the user answers as the scenario's consent
// part says, `delay` stand-in seconds after a dialog opens, on a
// PackageThread ("consent-ui"). Records "terms <links>" and
// "consent <section ids> | <policy urls>"; keeps the shown texts.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AdScenario.h"
#include "platform/CallScript.h"
#include "platform/PackageThread.h"
#include "platform/consent/ConsentDialogs.h"

namespace platform {

class ScriptedConsentDialogs : public ConsentDialogs {
public:
    explicit ScriptedConsentDialogs(AdScenario scenario = AdScenario::Default());

    void setScenario(const AdScenario& scenario);
    CallScript& record() { return *script_; }
    std::vector<ConsentSection> lastSections() const;
    std::vector<ConsentLink> lastLinks() const;

    bool termsOfServiceAccepted() override;
    void showTermsOfService(const std::vector<ConsentLink>& links, std::function<void()> onClosed) override;
    bool isGDPRApplicable() override;
    void showConsentDialog(const std::vector<ConsentSection>& sections, const std::vector<ConsentLink>& privacyPolicies,
                           std::function<void()> onClosed) override;
    ConsentState consentState(const std::string& sectionId) override;

private:
    struct Shared {
        mutable std::mutex mutex;
        AdScenario::Consent consent;
        std::map<std::string, ConsentState> states;
        std::vector<ConsentSection> sections;
        std::vector<ConsentLink> links;
    };
    std::shared_ptr<CallScript> script_ = std::make_shared<CallScript>();
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<PackageThread> thread_ = std::make_shared<PackageThread>("consent-ui");
};

}  // namespace platform
