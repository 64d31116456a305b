#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/QKUI/HScroll/QKUICycleScrollView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/foundation/RunLoop.h"

class KestoBannerDataSource;
class KestoBannerModel;

// A banner strip as a screen of its own, to embed where a screen wants one: its view is a
// looping scroller that loads the user's banners once, turns them on a timer while the
// screen shows and the app is active, and opens a tapped banner through the router.
// Opened as "KestoBanner@KestoBannerVCL". Main thread.
class KestoBannerVCL : public KestoVCL, public QKUICycleScrollViewDelegate {
public:
    using ClickBlock = std::function<void(int index, int bannerId)>;
    static constexpr const char* storyboardName = "KestoBanner";
    static constexpr const char* identifier = "KestoBannerVCL";

    static std::shared_ptr<KestoBannerVCL> make();
    // Observes picture downloads and the app's activity, and makes the model and the pages.
    explicit KestoBannerVCL(MakeKey key);
    ~KestoBannerVCL() override;
    static void registerClass();

    const std::shared_ptr<KestoBannerDataSource>& dataSource() const { return dataSource_; }
    const ClickBlock& userDidClickOneItem() const { return userDidClickOneItem_; }
    void setUserDidClickOneItem(ClickBlock block) { userDidClickOneItem_ = std::move(block); }
    std::shared_ptr<QKUICycleScrollView> cycleScrollView() const { return cycleScrollView_.lock(); }
    const std::shared_ptr<KestoBannerModel>& bannerModel() const { return bannerModel_; }
    std::int32_t bannerTimeInterval() const { return bannerTimeInterval_; }
    platform::TimerId nsTimer() const { return nsTimer_; }
    bool dragging() const { return dragging_; }

    // The banners of the user: city, channel, user type and role, product, student.
    void loadItems();
    platform::DictionaryPtr bannerParameters();
    // Shows the model's last list; ignored while dragged or turning.
    void reloadBanners();
    // Redraws the pages when exactly one banner is shown.
    void reloadBannerData();
    // A picture the background downloads stored: shown on every page of its address.
    void imageDownloaded(const std::string& address);
    void loadRemoteImageEnabled(bool enabled);
    void startTimer();
    void stopTimer();
    void fireTimer();
    void appActivate();
    void appWillResignActivate();
    static bool userIsStudent();
    bool needRedrawStatusBar() const { return false; }

    void cycleScrollView(QKUICycleScrollView&, int index) override;
    void cycleScrollViewWillBeginDragging(QKUICycleScrollView&) override;
    void cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool decelerate) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<KestoBannerDataSource> dataSource_;
    ClickBlock userDidClickOneItem_;
    std::weak_ptr<QKUICycleScrollView> cycleScrollView_;
    std::shared_ptr<KestoBannerModel> bannerModel_;
    std::int32_t bannerTimeInterval_ = 4;
    platform::TimerId nsTimer_;
    bool dragging_ = false;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
