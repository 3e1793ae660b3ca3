/*
 * Builds a fresh recording client, with its own empty script, per call.
 */
#include "platform/analytics/AnalyticsClient.h"

#include "platform/analytics/ScriptedAnalyticsClient.h"

namespace platform {

std::shared_ptr<AnalyticsClient> AnalyticsClient::makeDefault() { return std::make_shared<ScriptedAnalyticsClient>(); }

}  // namespace platform
