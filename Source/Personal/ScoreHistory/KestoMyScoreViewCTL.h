/*
 * Declares a table screen that keeps its rows in two lists, one for the balance and one for the
 * records, and fills them from two separate requests. Each request has a Finish method that takes
 * its reply, so a reply can also be handed in directly. The segmented control decides which
 * records are asked for or shown.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

// Forward declarations are enough because this header holds these types only through shared
// pointers; code that calls into them includes their own headers.
class KestoPersonalCenterService;
namespace platform {
class Button;
class SegmentedControl;
} // namespace platform

// My points: the balance with the points that expire next, and the movements in four
// tabs (all, income, spending, expiring batches), 20 a page. The accounts request goes
// once per opening; a history reply for a tab no longer shown is dropped. Main thread.
class KestoMyScoreViewCTL : public KestoTableVCL {
public:
    static constexpr const char* className = "KestoMyScoreViewCTL";
    static std::shared_ptr<KestoMyScoreViewCTL> make();
    static void registerClass();
    explicit KestoMyScoreViewCTL(MakeKey key);

    const std::string& scoreValue() const { return scoreValue_; }
    // Returned as a mutable reference, so a caller can change the rows in place; the table does
    // not learn of such a change from this accessor.
    QKItems& sectionScoreItems() { return sectionScoreItems_; }
    QKItems& sectionRecordItems() { return sectionRecordItems_; }
    const std::shared_ptr<platform::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    // Starts true and reads false once the opening requests have been answered.
    bool isFirst() const { return isFirst_; }
    const platform::Value& scoreAccount() const { return scoreAccount_; }
    const std::shared_ptr<KestoPersonalCenterService>& personalService() const { return personalService_; }
    const std::shared_ptr<platform::Button>& pointRuleButton() const { return pointRuleButton_; }
    // The tab shown: the control's selection, 0 before the control exists.
    int selectedTab() const;

    void initWithParams(const platform::Value& params) override;
    void viewDidLoad() override;
    void loadItems() override;
    platform::Rect getLoadingRect() override;

    void getScoreAccount();
    void getScoreHistory();
    void getScoreAccountFinish(const platform::Value& reply);
    // An empty items list in the reply leaves a single message row in the record section; a reply
    // with no items at all leaves a single row with a different message.
    void getScoreHistoryFinish(const platform::Value& reply);
    void refreshItems();
    void dealError(const QKErrorDescriptionPtr& error) override;
    void pointRuleButtonClicked();
    void addFinishFooterView();
    void segmentedControlDidChange();

    std::optional<double> heightForHeaderInSection(platform::TableView&, int section) override;
    // A height this small leaves no visible gap under a section.
    std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return 0.005; }
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header) override;

private:
    void rebuildDataSource();
    std::string scoreValue_;
    QKItems sectionScoreItems_;
    QKItems sectionRecordItems_;
    std::shared_ptr<platform::SegmentedControl> segmentedControl_;
    bool isFirst_ = true;
    platform::Value scoreAccount_;
    std::shared_ptr<KestoPersonalCenterService> personalService_;
    std::shared_ptr<platform::Button> pointRuleButton_;
};
