/*
 * A form screen for proving ownership of a phone number. It is its own passport delegate, so the
 * answers to its requests arrive through the overridden Finish methods and didNetworkError rather
 * than as return values. The two fields hold what the user types, and the opener's status selects
 * the title and header texts. The accessors expose the live views and the service, so a caller can
 * drive the screen and wait for its answers.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Login/KestoAccountForm.h"
#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"

namespace platform {
class Button;
class Label;
} // namespace platform

// Binds a phone number to the logged-in account (activation): the number, an SMS code,
// and on success the user is stored with the number and the activated status.
class KestoPersonalAwakeAcountViewCTL : public KestoAccountFormVCL, public QKPassportApiDelegate {
public:
    static constexpr const char* className = "KestoPersonalAwakeAcountViewCTL";
    static void registerClass();

    explicit KestoPersonalAwakeAcountViewCTL(MakeKey key);

    // "status" "绑定手机" asks for the check-in's texts.
    void initWithParams(const platform::Value& params) override;

    const std::optional<std::string>& status() const { return status_; }
    std::string titleText() const;
    std::string headerText() const;
    const std::shared_ptr<platform::Label>& titleView() const { return titleView_; }
    const std::shared_ptr<platform::TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<platform::TextField>& phoneCodeField() const { return phoneCodeField_; }
    const std::shared_ptr<QKPassportApi>& userService() const { return userService_; }

    void getShortMessage();
    void awakeUsersAcount();
    void btnCancel();

    void sendShortMessageFinish(const platform::Value& reply) override;
    void bindPhoneFinish(const platform::Value& reply) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

    void viewDidLoad() override;
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, int section) override;
    // Forty points for each section, whatever viewForHeaderInSection returns.
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 40; }

private:
    std::shared_ptr<QKPassportApi> userService_;
    std::shared_ptr<platform::TextField> phoneField_;
    std::shared_ptr<platform::TextField> phoneCodeField_;
    // Empty when the opener passes no status; that case and an unknown value such as "other" both
    // give the activation texts.
    std::optional<std::string> status_;
    std::shared_ptr<platform::Label> titleView_;
};
