#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/CollectionView/QKWaterfallView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "models/KestoTopic/Views/KestoTopicLockListCell.h"
#include "models/KestoTopic/Views/KestoTopicUnlockView.h"

namespace platform {
class TapGestureRecognizer;
}
class KestoDealDetailWebModel;
class KestoTabButton;
class KestoTopicFetcher;
class KestoTopicLockModel;

// The unlock store in user defaults: banner id (decimal text) -> "unlock".
inline constexpr const char* KestoTopicBannerLockKey = "bannerLockKey";

// A locked topic: its deals in two columns, the first three always open and the others
// covered until the user has shared once through the chat app; the share unlocks the
// topic now and on later visits. A tap on a locked deal raises the share overlay. Opened
// as the initial screen of "KestoTopicLock". Main thread.
class KestoTopicLockVCL : public KestoDealListVCL,
                          public QKWaterfallViewDataSource,
                          public KestoTopicLockOwner,
                          public KestoTopicUnlockViewOwner {
public:
    static constexpr const char* storyboardName = "KestoTopicLock";
    static constexpr const char* identifier = "KestoTopicLockVCL";
    static constexpr int shareType = 7;
    static constexpr double step = 0.1;

    static std::shared_ptr<KestoTopicLockVCL> make();
    explicit KestoTopicLockVCL(MakeKey key);
    static void registerClass();
    // Whether the store holds the banner key unlocked (a non-empty text under it).
    static bool isUnlocked(const std::string& bannerKey);

    std::shared_ptr<KestoTopicLockModel> lockModel() const;
    const std::shared_ptr<QKWaterfallView>& waterfallView() const { return waterfallView_; }
    const std::shared_ptr<KestoTopicUnlockView>& unlockView() const { return unlockView_; }
    const std::optional<std::string>& topicId() const { return topicId_; }
    const std::string& bannerKey() const { return bannerKey_; }
    const std::optional<std::string>& pushid() const { return pushid_; }

    bool lockFlag() const override { return lockFlag_; }
    platform::ImagePtr priceImage() const override;
    int whichToShare() const override;

    void setParameters(const platform::Value& params) override;
    void loadItemsInBlock();
    void getTopics();
    void loadItems() override;
    void loadUnlockView();
    void reloadsTableData();
    void resetLoadStateInlock();
    void goAction(KestoTabButton& button);
    void unlockAction(platform::Button& button);
    void shareAction(platform::Button& button);
    void closeAction();
    void showOrHidden(bool show);
    void unlockMatherd();
    platform::Rect getLoadingRect() override;

    int numberOfViewsInWaterfallView(QKWaterfallView&) override;
    std::shared_ptr<QKWaterfallViewCell> waterfallView(QKWaterfallView&, int index) override;
    double waterfallView(QKWaterfallView&, int index, double columnWidth) override;

    void viewDidLoad() override;

private:
    // The share methods of the type-7 configuration ("1,2" when it gives none).
    std::vector<std::string> shareMethods() const;

    bool lockFlag_ = true;
    std::optional<std::string> topicId_;
    std::string bannerKey_;
    std::optional<std::string> pushid_;
    std::shared_ptr<QKWaterfallView> waterfallView_;
    std::shared_ptr<QKWaterfallScrollForwarder> events_;
    std::shared_ptr<KestoTopicUnlockView> unlockView_;
    std::shared_ptr<KestoDealDetailWebModel> detailShareModel_;
    std::shared_ptr<KestoTopicFetcher> fetcher_;
};
