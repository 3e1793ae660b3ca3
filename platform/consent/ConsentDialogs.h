#pragma once
// The consent-dialog package: the terms-of-service dialog, whether GDPR
// applies to the user, and the consent dialog of toggle sections with
// privacy-policy links, whose per-section answers the package stores.
// Called on the main thread; the closing callbacks may come on any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Installed.h"

namespace platform {

enum class ConsentState { NotGiven, No, Yes };

struct ConsentLink {
    std::string title;
    std::string url;
};

struct ConsentSection {
    std::string id;
    std::string title;
    std::string text;
    bool toggleOn = true;  // the toggle's position when the dialog opens
};

class ConsentDialogs {
public:
    virtual ~ConsentDialogs() = default;
    virtual bool termsOfServiceAccepted() = 0;
    // Closing the dialog records the acceptance.
    virtual void showTermsOfService(const std::vector<ConsentLink>& links, std::function<void()> onClosed) = 0;
    virtual bool isGDPRApplicable() = 0;
    // Closing the dialog stores each section's state.
    virtual void showConsentDialog(const std::vector<ConsentSection>& sections,
                                   const std::vector<ConsentLink>& privacyPolicies, std::function<void()> onClosed) = 0;
    virtual ConsentState consentState(const std::string& sectionId) = 0;

    static std::shared_ptr<ConsentDialogs> current() { return Installed<ConsentDialogs>::get(); }
    static void install(std::shared_ptr<ConsentDialogs> c) { Installed<ConsentDialogs>::install(std::move(c)); }
    static std::shared_ptr<ConsentDialogs> makeDefault();
};

}  // namespace platform
