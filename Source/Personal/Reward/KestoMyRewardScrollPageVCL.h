#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageVCL.h"

// A title of my rewards: a quarter of the screen, so the four share the bar.
class KestoMyRewardScrollPageTopBarCell : public KestoScrollPageTopBarCell {
public:
    using KestoScrollPageTopBarCell::KestoScrollPageTopBarCell;
    static double pageTopBar(QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& object);
};

// My rewards: the user's mall orders in four tabs ("0元兑", "现金购", "抽奖", "拍卖"), each
// a KestoMyRewardSubListVCL. The tabs' models stay cached while the page lives; the page
// empties the cache when it goes. "KestoMyReward@KestoMyRewardScrollPageVCL". Main thread.
class KestoMyRewardScrollPageVCL : public KestoScrollPageVCL {
public:
    static constexpr const char* storyboardName = "KestoMyReward";
    static constexpr const char* identifier = "KestoMyRewardScrollPageVCL";
    static std::shared_ptr<KestoMyRewardScrollPageVCL> make();
    // The page, its list screen and the order detail (by class).
    static void registerClass();
    using KestoScrollPageVCL::KestoScrollPageVCL;
    ~KestoMyRewardScrollPageVCL() override;

    void viewDidLoad() override;
    void makeItem();
    void resetStyleForIOS7();
    std::optional<std::string> getIdentifierByIndex(unsigned index) override;
    QKScrollPage pageForRowAtIndex(unsigned index) override;
    void didShowPage(const QKScrollPage& page) override;
    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
