#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoTag/Components/FilterBar/QKVFilterBarItem.h"
#include "platform/ui/ImageView.h"

class KestoCategoryVo;
class QKVFilterItemButton;

inline constexpr std::uint32_t QKVFilterBarRed = 0xE53352;

// The red bar of buttons over the category deal list: one 44-point row built from items,
// at most one button selected, every tap reported to the delegate with its index. A float
// view (the sort bar) may hang under the row. Being an image view it takes no touches
// until its owner switches them on. Main thread.
class QKVFilterBar : public platform::ImageView {
public:
    static std::shared_ptr<QKVFilterBar> make(const platform::Rect& frame = {});
    explicit QKVFilterBar(MakeKey key, const platform::Rect& frame = {});

    const std::vector<std::shared_ptr<QKVFilterItemButton>>& buttonArray() const { return buttonArray_; }
    // An empty list leaves the bar as it is.
    void setItems(const std::vector<std::shared_ptr<QKVFilterBarItem>>& items);
    int selectedIndex() const { return selectedIndex_; }
    // An index in range acts as a tap on that button; any other clears the selection
    // without telling the delegate.
    void setSelectedIndex(int index);
    // Texts of 6 or more characters show their first 3.
    void setTitle(const std::optional<std::string>& title, int index);
    std::optional<std::string> titleAtIndex(int index) const;
    // Picture buttons (kinds 2, 3, 4) only.
    void setButtonImgUrl(
        const std::optional<std::string>& url, const std::optional<std::string>& selectedUrl, int index);
    void setButtonTitleColorAtIndex(int index);

    const std::shared_ptr<platform::View>& topFloatView() const { return topFloatView_; }
    void setTopFloatView(std::shared_ptr<platform::View> view) { topFloatView_ = std::move(view); }
    void addFloatView();

    std::shared_ptr<RiloFilterBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<RiloFilterBarDelegate>& delegate) { delegate_ = delegate; }

    // The white icon of the category's top level, "bundle://%@.png"; the name is also
    // written into the record's imagePathWhite.
    static std::string fetchWhiteTagUrl(const std::shared_ptr<KestoCategoryVo>& category);
    static std::string findWhiteTagUrl(const std::shared_ptr<KestoCategoryVo>& category);
    void imagePathSetAtIndex(int index, const std::shared_ptr<KestoCategoryVo>& category);
    // The icon of the category by its ids; nothing outside the table.
    static std::optional<std::string> findButtonUrl(const std::shared_ptr<KestoCategoryVo>& category);
    static std::string fetchButtonUrl(const std::shared_ptr<KestoCategoryVo>& category);
    static std::string fetchButtonSelectedUrl(const std::shared_ptr<KestoCategoryVo>& category);

    static std::string arrowDownUrl() { return "bundle://v6_category_filterbar_arrow_down.png"; }
    static std::string arrowUpUrl() { return "bundle://v6_category_filterbar_arrow_up.png"; }

    void layoutSubviews() override;

private:
    bool inRange(int index) const { return index >= 0 && index < static_cast<int>(buttonArray_.size()); }
    void tapButton(QKVFilterItemButton& button);
    void clearSelection();

    std::vector<std::shared_ptr<QKVFilterItemButton>> buttonArray_;
    int selectedIndex_ = -1;
    std::shared_ptr<platform::View> topFloatView_;
    std::weak_ptr<RiloFilterBarDelegate> delegate_;
};
