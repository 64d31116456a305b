#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageVCL.h"
#include "platform/foundation/Value.h"

class KestoPromotionEntranceVo;

// One tab of the timed lists: a wave by its start time.
class KestoPromotionListScrollPageTopBarItem : public QKScrollPageTopBarItem {
public:
    std::int32_t itemsCount = 0;
    std::string keyTime;
    std::string timeString;
    platform::DictionaryPtr dealParams;
    std::int32_t sourceFrom = 0;
};

// A tab title: a half of the screen with two tabs, a third with three or more.
class KestoPromotionListScrollPageTopBarCell : public KestoScrollPageTopBarCell {
public:
    using KestoScrollPageTopBarCell::KestoScrollPageTopBarCell;
    static double pageTopBar(QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& object);
};

// The sale's waves, one tab per start time ("%d点开抢"), each a paged grid of the wave's
// deals under its count-down. Opened as "KestoPromotionList@KestoPromotionScrollPageVCL"
// with "timeString" (start times "yyyy-MM-dd HH:mm:ss" joined by ","); a start time of
// another form makes no tab, and with none the page says there is nothing. The waves'
// rows are kept until the screen goes. Main thread.
class KestoPromotionListScrollPageVCL : public KestoScrollPageVCL {
public:
    static constexpr const char* storyboardName = "KestoPromotionList";
    static constexpr const char* identifier = "KestoPromotionScrollPageVCL";
    static constexpr const char* pageIdentifier = "KestoPromotionListVCL";

    static std::shared_ptr<KestoPromotionListScrollPageVCL> make();
    // The scroll page and its page.
    static void registerClass();
    using KestoScrollPageVCL::KestoScrollPageVCL;
    ~KestoPromotionListScrollPageVCL() override;

    const std::string& timeString() const { return timeString_; }
    const std::vector<std::string>& timeArray() const { return timeArray_; }
    std::int32_t sourceFrom() const { return sourceFrom_; }
    const std::shared_ptr<KestoPromotionEntranceVo>& promotionVo() const { return promotionVo_; }

    // The tab title of a start time; none for a time of another form.
    static std::optional<std::string> titleOf(const std::string& startTime);
    // The tab to open first: the next wave to start, else the one that started last.
    static std::size_t whichToDisplay(const std::vector<std::string>& startTimes);
    // The model cache's key of a start time.
    static std::string cacheKey(const std::string& startTime) { return "keyTime" + startTime; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void makeItem();
    void resetStyleForIOS7();
    void chooseItemToDisplay(std::size_t index);

    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    std::optional<std::string> getIdentifierByIndex(unsigned) override { return std::string(pageIdentifier); }
    QKScrollPage pageForRowAtIndex(unsigned index) override;
    void didShowPage(const QKScrollPage& page) override;

private:
    std::string timeString_;
    std::vector<std::string> timeArray_;
    std::int32_t sourceFrom_ = 0;
    std::shared_ptr<KestoPromotionEntranceVo> promotionVo_;
};
