#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"

class KestoPointListBaseVCL;
namespace platform {
class Button;
class View;
}

// The points-mall tab: a red header with the earn-points button over four titles
// ("0元兑", "现金购", "抽奖", "拍卖") and their paged lists. Loaded by the tab container as
// "KestoPoint"/"KestoPointScrollPageVCL"; a tap on the shown tab's button scrolls the shown
// list up, a double tap also refreshes it. Main thread.
class KestoPointListScrollPageVCL : public KestoScrollPageVCL, public KestoMainTabScreen {
public:
    static constexpr const char* storyboardName = "KestoPoint";
    static constexpr const char* identifier = "KestoPointScrollPageVCL";
    static constexpr double headerHeight = 44;
    static constexpr double tabBarHeight = 49;

    static std::shared_ptr<KestoPointListScrollPageVCL> make();
    // The tab and its four pages in the storyboard "KestoPoint".
    static void registerClass();
    using KestoScrollPageVCL::KestoScrollPageVCL;

    std::shared_ptr<platform::View> topView() const { return topView_.lock(); }
    std::shared_ptr<platform::Button> scoreButton() const { return scoreButton_.lock(); }
    std::shared_ptr<KestoPointListBaseVCL> appearedVCL() const { return appearedVCL_.lock(); }

    void refreshItems() override;
    void scrollsToTop(bool animated) override;
    void getScoreBtnClicked();
    void openSignPage();

    std::optional<std::string> getIdentifierByIndex(unsigned index) override;
    QKScrollPage pageForRowAtIndex(unsigned index) override;
    void didShowPage(const QKScrollPage& page) override;
    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::weak_ptr<platform::View> topView_;
    std::weak_ptr<platform::Button> scoreButton_;
    std::weak_ptr<KestoPointListBaseVCL> appearedVCL_;
};
