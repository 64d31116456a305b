#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// A tab of the bar; it does not show its item, a subclass named by the bar's cell class does.
class QKHorizontalScrollBarCell : public platform::TableViewCell {
public:
    QKHorizontalScrollBarCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier);

    const platform::Value& item() const { return item_; }
    virtual void setObject(const platform::Value& object) { item_ = object; }
    static double tableView(platform::TableView&, const platform::Value&) { return 60; }
    void layoutSubviews() override;

private:
    platform::Value item_;
};

class QKHorizontalScrollBarDelegate {
public:
    virtual ~QKHorizontalScrollBarDelegate() = default;
    virtual void didSelectItemAtIndex(int) { }
    virtual void didSelectItem(const platform::Value&) { }
};

// A strip of tab titles that scrolls sideways: a table turned by -90 degrees, its own
// data source and delegate, so a row's height is a tab's width (main thread).
class QKHorizontalScrollBar : public platform::TableView,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    using CellMaker
        = std::function<std::shared_ptr<QKHorizontalScrollBarCell>(const std::string& reuseIdentifier)>;
    static std::shared_ptr<QKHorizontalScrollBar> make(const platform::Rect& frame);
    explicit QKHorizontalScrollBar(MakeKey key, const platform::Rect& frame);

    const std::vector<platform::Value>& items() const { return items_; }
    // Reloads.
    void setItems(std::vector<platform::Value> items);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    // The cells' class (a QKHorizontalScrollBarCell by default).
    void setCellClass(CellMaker maker) { cellClass_ = std::move(maker); }
    template <typename Cell> void setCellClass()
    {
        cellClass_ = [](const std::string& id) {
            return platform::makeShared<Cell>(platform::TableViewCellStyle::Default, id);
        };
    }
    // Above 1: every tab is this wide; else as wide as its title plus 20.
    double itemWidth() const { return itemWidth_; }
    void setItemWidth(double width) { itemWidth_ = width; }
    std::shared_ptr<QKHorizontalScrollBarDelegate> barDelegate() const { return barDelegate_.lock(); }
    void setBarDelegate(std::weak_ptr<QKHorizontalScrollBarDelegate> d) { barDelegate_ = std::move(d); }

    // Selects without animation, scrolled to the middle; the delegate is not told.
    void selectItem(int index);
    static platform::Size textSizeOfString(const std::string& text);

    using platform::TableView::cellForRowAtIndexPath;
    using platform::TableView::numberOfRowsInSection;
    int numberOfRowsInSection(platform::TableView&, int) override { return int(items_.size()); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;
    void willDisplayCell(platform::TableView&, platform::TableViewCell&, platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

private:
    std::vector<platform::Value> items_;
    int selectedIndex_ = 0;
    CellMaker cellClass_;
    double itemWidth_ = 0;
    std::weak_ptr<QKHorizontalScrollBarDelegate> barDelegate_;
};
