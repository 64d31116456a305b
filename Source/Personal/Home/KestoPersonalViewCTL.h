#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Home/KestoStartSellMaskView.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "platform/ui/ReaderViewController.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class KestoDealService;
class KestoDealVo;
class KestoFirstOrderCheckerModel;
class KestoPersonalCenterService;
class KestoPersonalHeaderView;
class KestoPersonalNormalItem;

// The fifth tab: a grouped table of entry rows under a header with the login state, the
// points and the member grade. Rows that need a user open the login first and the wanted
// page once it succeeds. Each appearance refreshes the header, the first-order row and the
// coupon count, and at most every 20 minutes whether a wish came true. Main thread.
class KestoPersonalViewCTL : public KestoTableVCL,
                             public KestoMainTabScreen,
                             public QKScoreApiDelegate,
                             public KestoMyGradeServiceDelegate,
                             public KestoStartSellMaskViewDelegate,
                             public platform::ReaderDelegate,
                             public EFAlertViewDelegate {
public:
    static constexpr const char* storyboard = "KestoPersonal";
    static constexpr const char* identifier = "KestoPersonalViewCTL";
    static constexpr double headerHeight = 145;
    // The scene, the header's layout file and the row cell's.
    static void registerStoryboard();

    // The screen with its services and its observers (from made to gone).
    static std::shared_ptr<KestoPersonalViewCTL> make();
    explicit KestoPersonalViewCTL(MakeKey key);
    ~KestoPersonalViewCTL() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::Rect getLoadingRect() override;
    // Points and grade failures keep the header as it is.
    void didNetworkError(const platform::DictionaryPtr&) override { }

    void scrollsToTop(bool animated) override;

    void reloadItems();
    void updateTableHeaderView();
    void checkUsersCouponsNumber();
    void firstOrderStateChanged(const platform::Value& userInfo);
    bool firstOrderRowShown() const;
    void synchronizeMyFavoriteInformation();
    void forwardToAfterLogin();
    void handleLoginEvent();
    void cancelLoginEvent() { pageTag_ = 0; }
    void handleGetCheckinInfoFinishEvent();
    void actAfterLoginSuccessfully();
    void wishVclWillBack() { wishVclWillBackFlag_ = true; }
    // What a row of the tag does; rows that need a user open the login first.
    void openRow(std::int32_t tag);
    void showStartSellMaskView();
    // The header's scan button: the QR reader over the screen.
    void startScanner();
    void dismissReader();
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ReaderViewController& reader,
        const platform::Value& info) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    // The scanned text's campaign link with the user's, the device's and the build's
    // parameters, when it is one: a link of the service's own hosts holding the pair.
    static std::optional<std::string> campaignLink(const std::string& text);
    // The deal id of a deal code: the first query part "dealId=..."; empty otherwise.
    static std::string dealIdOfCode(const std::string& text);
    // The scan window's crop in the camera's rotated picture for a window frame and bounds.
    static platform::Rect scanCropFor(const platform::Rect& window, const platform::Rect& bounds);
    void addToRemind(const std::shared_ptr<KestoDealVo>& deal);

    const std::shared_ptr<platform::ReaderViewController>& reader() const { return reader_; }
    const std::optional<std::string>& scanUrl() const { return scanUrl_; }
    const std::shared_ptr<platform::Label>& networkStatusLabel() const { return networkStatusLabel_; }
    const std::shared_ptr<EFAlertView>& tipsAlert() const { return tipsAlert_; }
    const platform::Rect& scanBorderRect() const { return scanBorderRect_; }
    const std::shared_ptr<platform::View>& hintBackground() const { return hintBackground_; }

    void getScoreAccountFinish(const platform::Value& reply) override;
    void getMyGradeFinish(const platform::DictionaryPtr& result) override;
    void startSellMaskViewClicked(KestoStartSellMaskView& mask) override;

    // Table hooks.
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 15; }
    std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return 0.000001; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int section) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    const std::string& userScore() const { return userScore_; }
    const std::shared_ptr<KestoPersonalHeaderView>& personalHeaderView() const { return personalHeaderView_; }
    std::shared_ptr<KestoPersonalNormalItem> myWishList() const { return myWishList_.lock(); }
    const std::optional<platform::Date>& lastDate() const { return lastDate_; }
    void setLastDate(std::optional<platform::Date> date) { lastDate_ = date; }
    bool showEntry() const { return showEntry_; }
    bool showMark() const { return showMark_; }
    std::int32_t pageTag() const { return pageTag_; }
    std::int32_t totalCouponsNumber() const { return totalCouponsNumber_; }
    bool wishVclWillBackFlag() const { return wishVclWillBackFlag_; }
    const platform::Rect& headerImageViewFrameBeforeAnimation() const { return headerImageViewFrameBeforeAnimation_; }
    const std::shared_ptr<KestoStartSellMaskView>& startSellMaskView() const { return startSellMaskView_; }
    const std::shared_ptr<KestoPersonalCenterService>& personalCenterService() const { return personalCenterService_; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoFirstOrderCheckerModel>& firstOrderChecker() const { return firstOrderChecker_; }
    // Points and grade requests not answered yet.
    std::size_t scoreRequestsOut() const;
    // The rows of the last rebuild, by section.
    const std::vector<QKItems>& sectionRows() const { return sections_; }

private:
    void observe(const char* name, void (KestoPersonalViewCTL::*handler)());
    void loginFirst(std::int32_t tag, std::int32_t pageTag);
    void openIdentityRow();
    void askWishState();

    std::string userScore_;
    std::shared_ptr<KestoPersonalHeaderView> personalHeaderView_;
    std::weak_ptr<KestoPersonalNormalItem> myWishList_;
    std::shared_ptr<KestoPersonalCenterService> personalCenterService_;
    std::optional<platform::Date> lastDate_;
    std::shared_ptr<KestoFirstOrderCheckerModel> firstOrderChecker_;
    bool showEntry_ = false;
    bool showMark_ = false;
    std::int32_t pageTag_ = 0;
    platform::Rect headerImageViewFrameBeforeAnimation_;
    std::int32_t totalCouponsNumber_ = 0;
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoStartSellMaskView> startSellMaskView_;
    bool wishVclWillBackFlag_ = false;
    std::shared_ptr<KestoMyGradeService> gradeService_;
    std::shared_ptr<QKScoreApi> scoreApi_;
    std::vector<QKItems> sections_;

    void buildReader();
    void startAnimation();
    void rejectCode();
    void getDealDetailById(const std::string& dealId);
    void dealDetailLoadError();
    void showBarcodeLoading(bool show);
    void isAddToRemind(const std::shared_ptr<KestoDealVo>& deal);
    void saveToStartSell(const std::shared_ptr<KestoDealVo>& deal, bool resale);
    void openDealDetail(const std::shared_ptr<KestoDealVo>& deal);
    void dismissReaderThen(std::function<void()> next);

    std::shared_ptr<platform::ReaderViewController> reader_;
    std::shared_ptr<EFAlertView> tipsAlert_;
    std::shared_ptr<platform::ImageView> scanLine_;
    platform::Rect scanBorderRect_;
    std::shared_ptr<platform::Label> networkStatusLabel_;
    std::weak_ptr<platform::View> barcodeBgView_;
    std::shared_ptr<platform::View> hintBackground_;
    std::optional<std::string> scanUrl_;
};
