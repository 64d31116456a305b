#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How the payment apps' stand-ins (wallet, chat-app pay, bank card) answer a request
// nobody answers by hand. Tests leave answering off and answer each recorded request
// themselves; the run command turns it on, so every request is answered on the main run
// loop after a short delay with the outcome chosen here.
struct PaymentAppSettings {
    enum class Outcome { Success, Failure, Cancel };

    bool answerAutomatically = false;
    double delay = 1.5; // seconds
    Outcome outcome = Outcome::Success;
    // Told the order string of each payment the wallet answered as paid by itself, as the
    // wallet's server tells the shop (the run command calls the order's notify address).
    std::function<void(const std::string& orderString)> paid;

    // The run command's choice of outcome: "success", "fail" or "cancel".
    static constexpr const char* outcomeVariable = "KESTO_PAY_RESULT";

    static PaymentAppSettings& shared();
    static std::optional<Outcome> parseOutcome(std::string_view text);
    // Automatic answers with the outcome the variable names (success when it is unset or
    // names none).
    static void answerAutomaticallyFromEnvironment();
};

} // namespace platform
