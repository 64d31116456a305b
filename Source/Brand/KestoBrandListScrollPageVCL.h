#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"

class KestoBrandMainModel;
class KestoBrandVCL;

// Holds the time of the last category load, "yyyy-MM-dd HH:mm:ss" local time.
inline constexpr const char* KestoBrandUpdateCategoryTimeUserDefaultKey
    = "KestoBrandUpdateCategoryTimeUserDefaultKey";

// A title of the brand tab's bar: the name, bold and red while selected, with a small
// upward notch cut into the bar's bottom line under it.
class KestoBrandScrollPageTopBarCell : public KestoScrollPageTopBarCell {
public:
    static constexpr double notchDepth = 6;
    static constexpr double notchWidth = 13;
    KestoBrandScrollPageTopBarCell(
        MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier);

    // In the cell's own row coordinates (x across the bar from its bottom edge, y along
    // the titles); empty while not selected.
    platform::Rect transparentRrect() const;

    void setObject(std::shared_ptr<platform::Object> object) override;
    void setSelected(bool selected, bool animated) override;
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
    // The name's width in the 14-point font, plus 16.
    static double pageTopBar(QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& object);

private:
    mutable std::mutex rectMutex_;
    platform::Rect transparentRrect_;
};

// The brand tab: a bar of categories (today's, yesterday's and the last-chance brands, then
// the service's brand tags) over one swipeable brand list per category. The categories load
// again at the first appearance at or after 09:00 on a later day than the last load, and at
// once when the user's identity changes; either drops every cached brand page. Opened by
// the tab container as "KestoBrand"/"KestoBrandListScrollPageVCL". Main thread.
class KestoBrandListScrollPageVCL : public KestoScrollPageVCL,
                                    public KestoCategoryScreen,
                                    public KestoMainTabScreen {
public:
    static constexpr const char* storyboardName = "KestoBrand";
    static constexpr const char* identifier = "KestoBrandListScrollPageVCL";
    static constexpr int trailingFillTag = 10000;

    static std::shared_ptr<KestoBrandListScrollPageVCL> make();
    using KestoScrollPageVCL::KestoScrollPageVCL;
    ~KestoBrandListScrollPageVCL() override;
    // The tab, the brand deal list and their layout files.
    static void registerClass();

    std::shared_ptr<KestoBrandMainModel> mainModel() const;
    std::shared_ptr<KestoBrandVCL> appearedVCL() const { return appearedVCL_.lock(); }

    void loadItems();
    // Whether the categories are due for their daily load; a yes stores now as the time
    // of the last load.
    bool shouldReloadCategory();
    void reloadCategory();
    void personalIdentityDidChange();
    // The tip's button loads the categories again.
    void didClickScreenTipView(platform::View& tipView, platform::View& sender) override;
    void cleanPages();
    void refreshScrollPageTopBar();
    // The colour of the bar over the pages: clear once the shown list lies more than 15
    // points down.
    void setTopBarClear(bool clear);

    void scrollsToTop(bool animated) override;
    void refreshItems() override;

    std::shared_ptr<QKScrollPageTopBar> createTopBar(const platform::Rect& rect) override;
    std::optional<std::string> getIdentifierByIndex(unsigned index) override;
    QKScrollPage pageForRowAtIndex(unsigned index) override;
    void didShowPage(const QKScrollPage& page) override;
    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    platform::Rect getLoadingRect() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::weak_ptr<KestoBrandVCL> appearedVCL_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
