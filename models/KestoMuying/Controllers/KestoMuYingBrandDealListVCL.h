/*
 * Declares the screen that lists a single brand's deals and lets the user re-sort them. An opener
 * hands over a parameter dictionary through setParameters; the brand list builds such a dictionary
 * when a tile is tapped. The brand, its category, the chosen sort and the header views live in
 * private members, and the getters give other code read access to them. Loading, table reloads and
 * state resets are overrides, so they can also run when base class code calls them, not just from
 * this screen's own methods.
 */
#pragma once

#include "models/KestoMuying/Controllers/KestoMuYingBaseVCL.h"

namespace platform {
// Forward declarations are enough here because the header names these types only through
// shared_ptr, pointers and references. Code that calls into one of them has to include its full
// header.
class Button;
class ImageView;
class Label;
} // namespace platform
class KestoCategoryVo;
class KestoMuYingBrandDeaListModel;
class KestoMuYingBrandItem;
class QKImageView;

// The deals of one brand: a header with logo, name, introduction, sale time and a scrolling
// promotion line, three sorts (default, discount, price both ways) and the deals two to a
// row. Opened as "KestoMuYingBrandDealList"/"KestoMuYingBrandDealListVCL". Main thread.
class KestoMuYingBrandDealListVCL : public KestoMuYingBaseVCL {
public:
    // KestoMuYingBrandListVCL::didSelectRowAtIndexPath writes these two names out as one literal,
    // joined by "@". A rename here needs the same change there, or a tapped tile no longer names
    // this screen.
    static constexpr const char* storyboardName = "KestoMuYingBrandDealList";
    static constexpr const char* identifier = "KestoMuYingBrandDealListVCL";
    static constexpr double headerHeight = 110;
    static constexpr double marqueeSeconds = 8.0;
    static std::shared_ptr<KestoMuYingBrandDealListVCL> make();
    using KestoMuYingBaseVCL::KestoMuYingBaseVCL;
    ~KestoMuYingBrandDealListVCL() override;

    // The getters return references to the members themselves. A caller that needs the object
    // beyond this controller's life must copy the shared_ptr, not keep the reference.
    const std::shared_ptr<KestoMuYingBrandItem>& brandItem() const { return brandItem_; }
    const std::string& brandID() const { return brandID_; }
    const std::shared_ptr<KestoCategoryVo>& catVo() const { return catVo_; }
    const std::string& urlName() const { return urlName_; }
    bool isAccurateBrand() const { return isAccurateBrand_; }
    int userFilterAccordingTo() const { return userFilterAccordingTo_; }
    std::shared_ptr<KestoMuYingBrandDeaListModel> brandDealModel() const;

    const std::shared_ptr<platform::View>& theBrandHeader() const { return theBrandHeader_; }
    const std::shared_ptr<platform::Label>& leftTimeLabel() const { return leftTimeLabel_; }
    const std::shared_ptr<platform::Label>& bottomPromotionLabel() const { return bottomPromotionLabel_; }
    const std::shared_ptr<platform::View>& bottomPromotionBackgroundView() const
    {
        return bottomPromotionBackgroundView_;
    }
    const std::shared_ptr<platform::Button>& defaultButton() const { return defaultButton_; }
    const std::shared_ptr<platform::Button>& discountButton() const { return discountButton_; }
    const std::shared_ptr<platform::Button>& priceButton() const { return priceButton_; }

    // The brand list sends brandId, brandItem, isAccurate, pageFrom and bannerid, and adds catVo
    // when its tab has a category, so catVo may be missing from the dictionary.
    void setParameters(const platform::Value& params) override;
    std::string getCheckMoreDescription() const override { return "查看该品牌其他年龄段商品"; }
    int getContentStartY() const override { return 7; }
    platform::Rect getLoadingRect() override;

    void settingSubviews();
    // The brand's time text; an ended or unreadable time gives "".
    static std::string expairDateString(const std::optional<std::string>& deadline,
        const std::optional<std::string>& beginTime, platform::ImageView* clock);
    void bottomPromotionLabelGoAnimation();
    void usingDefaultOrder();
    void usingDiscountOrder();
    void usingPriceOrder();
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void resetLoadStateSupper() override;
    // The deal's position over the whole list: the row's page, the tag within it.
    void clickItem(platform::Control& sender) override;
    void displayNavBar(bool show) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The table and the bottom bar follow the view's height.
    void viewDidLayoutSubviews() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    void sortChanged(int sort);

    std::shared_ptr<KestoMuYingBrandItem> brandItem_;
    std::string brandID_;
    std::shared_ptr<KestoCategoryVo> catVo_;
    std::string urlName_;
    // Stays true until something sets it; the brand list passes the tapped brand's own flag under
    // "isAccurate".
    bool isAccurateBrand_ = true;
    bool hasPageFrom_ = false;
    int userFilterAccordingTo_ = 1;
    // The view pointers start out null, so a getter called before the views are built returns
    // null.
    std::shared_ptr<platform::View> theBrandHeader_;
    std::shared_ptr<QKImageView> brandImageView_;
    std::shared_ptr<platform::Label> brandTitleLabel_, brandIntroductionLabel_, brandPormotionLabel_,
        priceAndDiscountLabel_, leftTimeLabel_, bottomPromotionLabel_;
    std::shared_ptr<platform::ImageView> leftTimeImageView_, bottomPromotionIconIamgeView_;
    std::shared_ptr<platform::View> bottomPromotionView_, bottomPromotionBackgroundView_, filterView_;
    std::shared_ptr<platform::Button> defaultButton_, discountButton_, priceButton_;
    std::shared_ptr<platform::View> firstSeperatorView_, secondSeperatorView_;
    platform::Rect bottomPromotionLabelRightFrame_;
    double biggestBottomPromotionLabelWidth_ = 0;
    platform::Rect tableViewFrameBeforeChange_, brandHeaderFrameBeforeChange_;
    bool marqueeRunning_ = false;
    platform::Size laidOutSize_;
};
