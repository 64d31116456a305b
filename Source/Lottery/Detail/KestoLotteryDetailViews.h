#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class KestoDeleteLineLabel;
class QKBaseViewCTL;
class KestoLotteryDetailHeaderItem;
class KestoTimeLabel;
namespace platform {
class TableView;
class Button;
class ImageView;
class Label;
} // namespace platform

// Banner dots, pictures and the screen's colours.
inline constexpr const char* KestoLotteryBannerHalfDefault = "bundle://common_banner_default_half@2x.png";

// Moves the screen's table down to the foot of its navigator, keeping its height: the
// navigator lies over the top of the screen's view.
void placeTableBelowNavigator(QKBaseViewCTL& screen, platform::TableView& table);

// A page of the lottery's banner: its picture in a scroll view of its own that two fingers
// zoom between 1x and 3x, where it stays once the fingers lift. Dragging moves the zoomed
// picture; at 1x a drag turns the carousel.
class KestoLotteryDetailBannerItemView : public KestoHomeBannerItemView, public platform::ScrollViewDelegate {
public:
    static constexpr int imageViewTag = 2046;
    static std::shared_ptr<KestoLotteryDetailBannerItemView> make(
        const platform::Rect& frame, double pageSpacing);
    KestoLotteryDetailBannerItemView(MakeKey key, const platform::Rect& frame, double pageSpacing);

    const std::shared_ptr<platform::ScrollView>& itemScrollView() const { return itemScrollView_; }
    void layoutSubviews() override;

    std::shared_ptr<platform::View> viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(platform::ScrollView& scrollView, platform::View*, double scale) override;

private:
    std::shared_ptr<platform::ScrollView> itemScrollView_;
};

// The banner of the lottery's pictures: rotates every 5 s with two or more pages and keeps
// rotating while dragged; a tap only calls clickCallBack. A downloaded picture shows on its
// pages at once, whatever the number of pages.
class KestoLotteryDetailBannerView : public KestoHomeBannerView {
public:
    static std::shared_ptr<KestoLotteryDetailBannerView> make(const platform::Rect& frame);
    using KestoHomeBannerView::KestoHomeBannerView;
    std::function<void()> clickCallBack;

    void cycleScrollView(QKUICycleScrollView&, int index) override;
    void cycleScrollViewWillBeginDragging(QKUICycleScrollView&) override { }
    void cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool) override { }

protected:
    std::shared_ptr<KestoBannerItemView> makePage(const platform::Rect& frame) override;
};

// The table's header: banner, title, price, struck list price and stock.
class KestoLotteryDetailHeaderView : public platform::View {
public:
    static std::shared_ptr<KestoLotteryDetailHeaderView> make(const platform::Rect& frame);
    KestoLotteryDetailHeaderView(MakeKey key, const platform::Rect& frame);
    // The banner's height on this screen: 160 points on the 320-point design, scaled.
    static double bannerHeight();
    static double headerHeight() { return 85 + bannerHeight(); }

    void loadInfo(const std::shared_ptr<KestoLotteryDetailHeaderItem>& item);
    void layoutSubviews() override;

    std::shared_ptr<KestoLotteryDetailBannerView> dealImageView() const { return dealImageView_.lock(); }
    void setDealImageView(const std::shared_ptr<KestoLotteryDetailBannerView>& banner);
    std::shared_ptr<platform::Label> dealTitleLabel() const { return dealTitleLabel_.lock(); }
    std::shared_ptr<platform::Label> dealPriceLabel() const { return dealPriceLabel_.lock(); }
    std::shared_ptr<KestoDeleteLineLabel> originalPriceLabel() const { return originalPriceLabel_.lock(); }
    std::shared_ptr<platform::Label> salesVolumeLabel() const { return salesVolumeLabel_.lock(); }

private:
    std::weak_ptr<KestoLotteryDetailBannerView> dealImageView_;
    std::weak_ptr<platform::Label> dealTitleLabel_, dealPriceLabel_, salesVolumeLabel_;
    std::weak_ptr<KestoDeleteLineLabel> originalPriceLabel_;
};

class KestoLotteryDetailConfirmCellDelegate {
public:
    virtual ~KestoLotteryDetailConfirmCellDelegate() = default;
    virtual void clickConfirmLottery() { }
    virtual void shareAction() { }
};

// The count-down, the participants, and the enter button or the view and share buttons.
class KestoLotteryDetailConfirmCell : public QKTableViewCell {
public:
    explicit KestoLotteryDetailConfirmCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 135; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void setDelegate(std::weak_ptr<KestoLotteryDetailConfirmCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void confirmClick();
    void viewClick();
    void shareAction();

    std::shared_ptr<KestoTimeLabel> timeLabel() const { return timeLabel_.lock(); }
    std::shared_ptr<platform::Button> confirmBtn() const { return confirmBtn_.lock(); }
    std::shared_ptr<platform::Label> sellerLabel() const { return sellerLabel_.lock(); }
    std::shared_ptr<platform::ImageView> t1ImageView() const { return t1ImageView_.lock(); }
    std::shared_ptr<platform::Button> viewButton() const { return viewButton_.lock(); }
    std::shared_ptr<platform::Button> shareButton() const { return shareButton_.lock(); }
    std::shared_ptr<platform::Label> isShareLabel() const { return isShareLabel_.lock(); }

private:
    std::weak_ptr<KestoLotteryDetailConfirmCellDelegate> delegate_;
    std::weak_ptr<KestoTimeLabel> timeLabel_;
    std::weak_ptr<platform::Button> confirmBtn_, viewButton_, shareButton_;
    std::weak_ptr<platform::Label> sellerLabel_, isShareLabel_;
    std::weak_ptr<platform::ImageView> t1ImageView_;
};

class KestoLotteryTipCell : public QKTableViewCell {
public:
    explicit KestoLotteryTipCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 43; }
    std::shared_ptr<platform::ImageView> tipImageVeiw() const { return tipImageVeiw_.lock(); }
    std::shared_ptr<platform::Label> tipLabel() const { return tipLabel_.lock(); }
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::ImageView> tipImageVeiw_;
    std::weak_ptr<platform::Label> tipLabel_;
};

// A titled line of the receiver block: the form's receiver row in the 12-point font on
// white, without the row's own separator; its height is the form row's.
class KestoLotteryReceiverCell : public KestoPaymentCreateOrderReceiverCell {
public:
    using KestoPaymentCreateOrderReceiverCell::KestoPaymentCreateOrderReceiverCell;
    void setObject(std::shared_ptr<platform::Object> object) override;
};

// The detail screen's sections: confirm, text, the form's receiver rows, web, blank and tip rows.
class KestoLotteryDetailDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
