#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"

// What the passport's pages report through "feedback": a status and a phone number
// (a number or a numeric text; "0" when missing). nullopt for a message that is no report.
struct KestoPartnerFeedback {
    std::int32_t status = 0;
    std::string phoneNumber;
};
std::optional<KestoPartnerFeedback> KestoParsePartnerFeedback(const std::optional<std::string>& message);

// The passport's account-merge page, on which a marketplace user binds or merges the
// account with a phone. Its script reports the outcome, and the screen logs out, opens the
// login or the registration, or closes. Leaving before a closing report logs out.
class KestoTaoBaoAccountMergeWebViewCTL : public KestoCommonWebViewCTL {
public:
    static constexpr const char* className = "KestoTaoBaoAccountMergeWebViewCTL";
    static void registerClass();

    using KestoCommonWebViewCTL::KestoCommonWebViewCTL;

    std::int32_t feedbackStatus() const { return feedbackStatus_; }
    void setFeedbackStatus(std::int32_t status) { feedbackStatus_ = status; }

    void viewDidLoad() override;
    void registerLocalTaoBaoAccountMergeHandler();
    // A report from the page: the status is kept, then acted on.
    void feedback(const KestoPartnerFeedback& report);
    // Posts the will-logout notification unless the page reported 4 or 5 (or another
    // status it has no rule for), then closes.
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;
    void gotoUserReg();
    void openLoginPage(const std::string& phoneNumber);

private:
    std::int32_t feedbackStatus_ = 0;
};
