#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"
#include "platform/ui/AlertView.h"

namespace platform {
class Button;
class ImageView;
class Label;
class Slider;
} // namespace platform
class KestoPersonalCenterService;
class QKPassportService;

// The logged-in user's account: name, points, grade and spending bar in the header, the
// password, phone, invitation and address rows, and the logout (after the user's pending
// favourite changes, with the bounded wait of the queue). Main thread.
class KestoPersonalInfoViewCTL : public KestoTableVCL,
                                 public KestoMyGradeServiceDelegate,
                                 public platform::AlertViewDelegate {
public:
    static constexpr const char* className = "KestoPersonalInfoViewCTL";
    static constexpr int logoutAlertTag = 100;
    enum RowTag { passwordRow = 4, phoneRow = 5, inviteRow = 6, addressRow = 7 };

    explicit KestoPersonalInfoViewCTL(MakeKey key);
    static void registerClass();

    // The spending bar's value for a spending in yuan.
    static double sliderValue(double yuan);
    // "%.2f元" of a spending in fen, computed from the integer exactly.
    static std::string spendingText(std::int64_t fen);

    const std::string& userScore() const { return userScore_; }
    const std::shared_ptr<platform::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<platform::ImageView>& gradeImageView() const { return gradeImageView_; }
    const std::shared_ptr<platform::Label>& myConsumeValueLabel() const { return myConsumeValueLabel_; }
    const std::shared_ptr<platform::Slider>& slider() const { return slider_; }
    // The marks between the grades on the spending bar, at 500, 1000 and 5000 yuan.
    const std::vector<std::shared_ptr<platform::ImageView>>& separateViews() const { return separateViews_; }
    const std::shared_ptr<platform::Button>& logoutButton() const { return logoutButton_; }
    const std::shared_ptr<platform::Button>& helpButton() const { return helpButton_; }
    const std::shared_ptr<QKPassportService>& passportService() const { return passportService_; }
    const std::shared_ptr<KestoMyGradeService>& gradeService() const { return gradeService_; }
    const std::shared_ptr<KestoPersonalCenterService>& personalCenterService() const
    {
        return personalCenterService_;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::Rect getLoadingRect() override { return platform::Rect {-1000, -1000, 0, 0}; }
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    // 24 points across the page, clear, the section's title at (20, 5) in 14 points.
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, int section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 10.005; }

    void reloadItems();
    void reloadHeaderView(std::int64_t fen);
    void getScoreAccount();
    void getScoreAccountFinish(const platform::Value& account);
    void getMyGradeFinish(const platform::DictionaryPtr& result) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;
    void openBindPhone();
    // The points-grade rules page of the static H5 host.
    static std::string gradeRulesPageUrl();
    void helpButtonEvent();
    void logout();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;
    void logoutFinish(const platform::Value& reply);

private:
    void sendLogout();

    std::string userScore_;
    std::shared_ptr<KestoMyGradeService> gradeService_;
    std::shared_ptr<KestoPersonalCenterService> personalCenterService_;
    std::shared_ptr<QKPassportService> passportService_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::View> footerView_;
    std::shared_ptr<platform::Label> userNameLabel_;
    std::shared_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<platform::ImageView> gradeImageView_;
    std::shared_ptr<platform::Label> myConsumeValueLabel_;
    std::shared_ptr<platform::Slider> slider_;
    std::vector<std::shared_ptr<platform::ImageView>> separateViews_;
    std::shared_ptr<platform::Button> logoutButton_;
    std::shared_ptr<platform::Button> helpButton_;
    std::shared_ptr<platform::AlertView> alert_;
};
