#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// A tab record with request parameters.
class KestoHorizontalScrollBarItem : public platform::Object {
public:
    std::string title;
    platform::DictionaryPtr paramDict = std::make_shared<platform::Dictionary>();
};

// A title tab of the app's bar, with a red underline while selected.
class KestoHorizontalScrollBarCell : public platform::TableViewCell {
public:
    KestoHorizontalScrollBarCell(
        MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier);

    // The bar's item width, given when the cell is made; the underline is never shorter than 80.
    int width() const { return width_; }
    void setWidth(int width) { width_ = width; }
    const platform::Value& item() const { return item_; }
    void setObject(const platform::Value& object) { item_ = object; }
    const std::shared_ptr<platform::View>& colorView() const { return colorView_; }
    // Laid out for a separator picture but never made, so no separator shows.
    const std::shared_ptr<QKImageView>& sepView() const { return sepView_; }

    void layoutSubviews() override;

private:
    int width_ = 0;
    platform::Value item_;
    std::shared_ptr<platform::View> colorView_;
    std::shared_ptr<QKImageView> sepView_;
};

class KestoHorizontalScrollBarDelegate {
public:
    virtual ~KestoHorizontalScrollBarDelegate() = default;
    virtual void didSelectItemAtIndex(int) { }
};

// The app's strip of text tabs that scrolls sideways: a table turned by -90 degrees, its
// own data source and delegate, framed by a light grey border (main thread).
class KestoHorizontalScrollBar : public platform::TableView,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    static std::shared_ptr<KestoHorizontalScrollBar> make(const platform::Rect& frame);
    KestoHorizontalScrollBar(MakeKey key, const platform::Rect& frame);

    const std::vector<std::string>& items() const { return items_; }
    // Reloads.
    void setItems(std::vector<std::string> items);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    // Above 1: every tab is this wide; else as wide as its title plus 20.
    double itemWidth() const { return itemWidth_; }
    void setItemWidth(double width) { itemWidth_ = width; }
    std::shared_ptr<KestoHorizontalScrollBarDelegate> barDelegate() const { return barDelegate_.lock(); }
    void setBarDelegate(std::weak_ptr<KestoHorizontalScrollBarDelegate> d) { barDelegate_ = std::move(d); }
    // A grey layer in the bar, made on first use; its frame is the caller's.
    const std::shared_ptr<platform::Layer>& lineLayer();
    void setLineLayer(std::shared_ptr<platform::Layer> layer) { lineLayer_ = std::move(layer); }

    // Selects the row, scrolled to the middle; the delegate is not told.
    void selectItem(int index) { selectItem(index, false); }
    void selectItem(int index, bool animated);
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
    std::vector<std::string> items_;
    int selectedIndex_ = 0;
    double itemWidth_ = 0;
    std::weak_ptr<KestoHorizontalScrollBarDelegate> barDelegate_;
    std::shared_ptr<platform::Layer> lineLayer_;
};
