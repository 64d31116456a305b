#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Common/QKBaseViewCTL.h"

namespace platform {
class Button;
class Label;
class View;
} // namespace platform
class KestoBusinessDataService;
class KestoDealService;
class KestoDealVo;
class QKImageView;

// One scanned deal: its picture, title, badges and prices, and the buttons that keep it in
// the local goods list, set a start-sell reminder or an open-group reminder. A deal on sale
// opens its detail page after a second. Opened by class with {"dealId"}. Main thread.
class KestoBarcodeViewCTL : public QKBaseViewCTL {
public:
    static constexpr const char* className = "KestoBarcodeViewCTL";
    // The router's class and the scene of the same name.
    static void registerClass();

    explicit KestoBarcodeViewCTL(MakeKey key);

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getDealDetailFinish(const platform::Value& result);
    void favoriteGoodsAction();
    void startSellAction();
    void addOpenGroupRemind();
    void openDealDetail();

    const std::optional<std::string>& dealId() const { return dealId_; }
    const std::shared_ptr<KestoDealVo>& deal() const { return deal_; }
    const std::string& startTime() const { return startTime_; }
    std::shared_ptr<platform::View> contentView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<QKImageView> imageView;
    std::shared_ptr<platform::View> subView;
    std::shared_ptr<QKImageView> fanjifenImageView;
    std::shared_ptr<QKImageView> huiyuangouImageView;
    std::shared_ptr<QKImageView> baoyouImageView;
    std::shared_ptr<platform::Label> priceTagLabel;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Label> listPriceLabel;
    std::shared_ptr<platform::Button> favoriteButton;
    std::shared_ptr<platform::Button> remindButton;
    std::shared_ptr<platform::Button> openGroupRemindButton;

private:
    void buildLayout();
    void refreshButtonLooks();
    static void setLook(platform::Button& button, bool set, const char* off, const char* on);

    std::optional<std::string> dealId_;
    std::shared_ptr<KestoDealVo> deal_;
    std::string startTime_;
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoBusinessDataService> reminderService_;
};
