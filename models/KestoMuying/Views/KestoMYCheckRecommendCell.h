/*
 * Declares the row cell and the delegate interface through which it reports a tap, passing itself
 * so that one delegate can tell several cells apart.
 */
#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Button;
}
class KestoMYCheckRecommendCell;

class KestoMYCheckRecommendCellDelegate {
public:
    virtual ~KestoMYCheckRecommendCellDelegate() = default;
    virtual void checkRecommend(KestoMYCheckRecommendCell& cell) = 0;
};

// The other-ages row: one button over a white background inset by the item's posX and
// posY. Only the button asks the delegate. Main thread.
class KestoMYCheckRecommendCell : public KestoBaseCell {
public:
    static constexpr const char* layoutName = "KestoMYCheckRecommendView";
    static void registerNib();

    explicit KestoMYCheckRecommendCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // Fixed height, whatever the item: 5 points above the 40-point background and 5 below when
    // posY is 5. Change it together with the sizes in makeRow.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 50; }

    // Null once the delegate is destroyed, since the cell holds it weakly; whoever sets a delegate
    // must keep it alive.
    std::shared_ptr<KestoMYCheckRecommendCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoMYCheckRecommendCellDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::Button>& checkBtn() const { return checkBtn_; }
    const std::shared_ptr<platform::View>& customBg() const { return customBg_; }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void checkBtnClicked();

private:
    std::weak_ptr<KestoMYCheckRecommendCellDelegate> delegate_;
    // Null when the loaded row has no button in the expected place.
    std::shared_ptr<platform::Button> checkBtn_;
    std::shared_ptr<platform::View> customBg_;
};
