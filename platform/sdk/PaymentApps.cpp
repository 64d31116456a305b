/*
 * Holds the shared settings for automatic payment answers and reads their outcome from a word in
 * the environment.
 */
#include "platform/sdk/PaymentApps.h"

#include <cstdlib>

#include "platform/foundation/Singleton.h"

namespace platform {

PaymentAppSettings& PaymentAppSettings::shared()
{
    return Singleton<PaymentAppSettings>::shared();
}

std::optional<PaymentAppSettings::Outcome> PaymentAppSettings::parseOutcome(std::string_view text)
{
    // The match is exact: "Success" or an empty text gives nullopt.
    if (text == "success") return Outcome::Success;
    if (text == "fail") return Outcome::Failure;
    if (text == "cancel") return Outcome::Cancel;
    return std::nullopt;
}

void PaymentAppSettings::answerAutomaticallyFromEnvironment()
{
    auto& settings = shared();
    settings.answerAutomatically = true;
    // Set first, so an unset variable does not leave an earlier outcome standing.
    settings.outcome = Outcome::Success;
    if (const char* text = std::getenv(outcomeVariable))
        settings.outcome = parseOutcome(text).value_or(Outcome::Success);
}

} // namespace platform
