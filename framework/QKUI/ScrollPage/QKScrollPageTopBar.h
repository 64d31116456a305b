#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class QKScrollPageTopBar;

// A title of the strip.
class QKScrollPageTopBarItem : public platform::Object {
public:
    std::string text;
};

// A column of the strip: the table cell turns its content back upright.
class QKScrollPageTopBarCell : public platform::TableViewCell {
public:
    QKScrollPageTopBarCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::Object>& item() const { return item_; }
    virtual void setObject(std::shared_ptr<platform::Object> object) { item_ = std::move(object); }
    // The column's width on screen (the rotated table's row height).
    static double pageTopBar(QKScrollPageTopBar&, const std::shared_ptr<platform::Object>&) { return 60; }

private:
    std::shared_ptr<platform::Object> item_;
};

// What the strip needs of a column class: its name (the reuse identifier), width and maker.
struct QKScrollPageTopBarCellClass {
    std::string name;
    std::function<double(QKScrollPageTopBar&, const std::shared_ptr<platform::Object>&)> columnWidthForObject;
    std::function<std::shared_ptr<QKScrollPageTopBarCell>(const std::string& reuseIdentifier)> make;

    template <typename Cell> static QKScrollPageTopBarCellClass of(std::string name)
    {
        return {std::move(name),
            [](QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& o) {
                return Cell::pageTopBar(bar, o);
            },
            [](const std::string& id) {
                return std::static_pointer_cast<QKScrollPageTopBarCell>(
                    platform::makeShared<Cell>(platform::TableViewCellStyle::Default, id));
            }};
    }
};

// What the strip asks of its data source beyond the rows.
class QKScrollPageTopBarDataSource : public platform::TableViewDataSource {
public:
    // Null past the last title.
    virtual std::shared_ptr<platform::Object> objectForRowAtIndexPath(
        platform::TableView&, platform::IndexPath)
        = 0;
    virtual QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>&)
        = 0;
};

class QKScrollPageTopBarDelegate {
public:
    virtual ~QKScrollPageTopBarDelegate() = default;
    virtual void didSelectItemAtIndex(platform::IndexPath indexPath) = 0;
};

// The strip of titles: a table turned by -90 degrees, so rows run left to right and a
// row's height is a column's width.
class QKScrollPageTopBar : public platform::TableView, public platform::TableViewDelegate {
public:
    static std::shared_ptr<QKScrollPageTopBar> make(const platform::Rect& frame);
    explicit QKScrollPageTopBar(MakeKey key, const platform::Rect& frame);

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    std::shared_ptr<QKScrollPageTopBarDelegate> barDelegate() const { return barDelegate_.lock(); }
    void setBarDelegate(std::weak_ptr<QKScrollPageTopBarDelegate> delegate)
    {
        barDelegate_ = std::move(delegate);
    }

    // Selects the row without animation, scrolled to the middle; the delegate is not told.
    void selectItem(int index);

    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;

protected:
    // Sets itself as the table's delegate (it needs its own shared pointer).
    void setUp();

private:
    int selectedIndex_ = 0;
    std::weak_ptr<QKScrollPageTopBarDelegate> barDelegate_;
};
