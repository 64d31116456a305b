/*
 * Builds a row of filter buttons, keeps at most one of them selected and reports the choice to a
 * delegate. A button's position in buttonArray_ is its index throughout, for titles, pictures,
 * selection and layout. Taps and setSelectedIndex both go through tapButton, which resets the row,
 * marks one button and then calls the delegate. The category helpers turn a KestoCategoryVo into
 * bundle picture paths, and layoutSubviews switches to a two-row arrangement when a float view is
 * set.
 */
#include "models/KestoTag/Components/FilterBar/QKVFilterBar.h"

#include <map>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterItemButton.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

// Height of the button row and of the float view beneath it; a bar without a float view uses its
// full height instead.
constexpr double rowHeight = 44;

// A missing or empty URL gives a null image, which callers pass on to setImage as it is.
platform::ImagePtr picture(const std::optional<std::string>& url)
{
    if (!url || url->empty()) return nullptr;
    return QKURLCache::sharedCache()->imageForURL(*url);
}

// A missing name prints as the platform prints nil.
platform::Value iconName(const std::optional<std::string>& name)
{
    return name ? platform::Value(*name) : platform::Value();
}

} // namespace

std::shared_ptr<QKVFilterBar> QKVFilterBar::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterBar>(frame);
}

QKVFilterBar::QKVFilterBar(MakeKey key, const Rect& frame)
    : ImageView(key, frame)
{
    setBackgroundColor(colorWithHex(QKVFilterBarRed));
}

// Replaces the whole row. An empty list is ignored, so the buttons already there stay.
void QKVFilterBar::setItems(const std::vector<std::shared_ptr<QKVFilterBarItem>>& items)
{
    if (items.empty()) return;
    for (const auto& button : buttonArray_)
        button->removeFromSuperview();
    buttonArray_.clear();
    for (const auto& item : items) {
        auto button = QKVFilterItemButton::make();
        const int type = item->buttonType;
        button->setFilterButtonType(type);
        button->setTitle(item->title, platform::ControlStateNormal);
        for (unsigned state :
            {platform::ControlStateNormal, platform::ControlStateHighlighted, platform::ControlStateSelected})
            button->setTitleColor(platform::Color::white(), state);
        if (QKVFilterItemButton::isImageType(type)) {
            button->setNormalBigImg(item->normalBigImg);
            button->setSelectedBigImg(item->selectedBigImg);
            button->setImage(picture(item->normalBigImg), platform::ControlStateNormal);
            button->setImage(picture(item->selectedBigImg), platform::ControlStateHighlighted);
            button->setImage(picture(item->selectedBigImg), platform::ControlStateSelected);
        } else if (QKVFilterItemButton::isArrowType(type)) {
            // Arrow buttons use the shared down and up arrows for rest and selection; from the
            // item they take just the highlighted picture.
            button->setImage(picture(arrowDownUrl()), platform::ControlStateNormal);
            button->setImage(picture(item->selectedBigImg), platform::ControlStateHighlighted);
            button->setImage(picture(arrowUpUrl()), platform::ControlStateSelected);
        }
        // Type 0 is a plain caption that cannot be tapped, though setSelectedIndex can still
        // select it.
        if (type == 0) button->setEnabled(false);
        button->setBackgroundColor(platform::Color::clear());
        // The handler is stored in the button itself, so capturing the shared pointer there would
        // make the button own itself and never be freed.
        auto* raw = button.get();
        button->addTarget(
            [this, raw](platform::Control&) { tapButton(*raw); }, platform::ControlEventTouchUpInside, this);
        addSubview(button);
        buttonArray_.push_back(button);
    }
    setNeedsLayout();
}

// Takes every button back to its resting look. The normal picture has to be restored too, because
// tapButton overwrites it with the selected one. selectedIndex_ is left to the caller.
void QKVFilterBar::clearSelection()
{
    for (const auto& button : buttonArray_) {
        button->setSelected(false);
        button->setImage(nullptr, platform::ControlStateSelected);
        const int type = button->filterButtonType();
        if (QKVFilterItemButton::isImageType(type))
            button->setImage(picture(button->normalBigImg()), platform::ControlStateNormal);
        else if (QKVFilterItemButton::isArrowType(type))
            button->setImage(picture(arrowDownUrl()), platform::ControlStateNormal);
    }
}

void QKVFilterBar::tapButton(QKVFilterItemButton& button)
{
    // Runs first because it resets the tapped button as well; done later it would undo the
    // selection.
    clearSelection();
    button.setSelected(true);
    const int type = button.filterButtonType();
    std::optional<std::string> url;
    if (QKVFilterItemButton::isImageType(type))
        url = button.selectedBigImg();
    else if (QKVFilterItemButton::isArrowType(type))
        url = arrowUpUrl();
    // Buttons that are neither image nor arrow type leave url unset and keep their pictures. For
    // the others the selected picture also goes into the normal state, which clearSelection later
    // puts back.
    if (url) {
        button.setImage(picture(url), platform::ControlStateSelected);
        button.setImage(picture(url), platform::ControlStateNormal);
    }
    // The index is found by comparing addresses, since the handler knows its button but not its
    // position.
    for (std::size_t i = 0; i < buttonArray_.size(); ++i)
        if (buttonArray_[i].get() == &button) selectedIndex_ = static_cast<int>(i);
    const int index = selectedIndex_;
    if (auto target = delegate()) target->didFilterBarSelectIndex(index);
}

// An index in range acts like a tap and therefore also calls the delegate, so a delegate that
// answers by calling this again with a valid index would loop. Any other index, such as -1, clears
// the row without telling the delegate.
void QKVFilterBar::setSelectedIndex(int index)
{
    if (inRange(index)) {
        tapButton(*buttonArray_[index]);
        return;
    }
    clearSelection();
    selectedIndex_ = -1;
}

void QKVFilterBar::setTitle(const std::optional<std::string>& title, int index)
{
    if (!inRange(index)) return;
    std::optional<std::string> shown = title;
    // Length is counted in UTF-16 units: six or more are cut to the first three, so "abcdef" shows
    // as "abc" while "abcde" stays whole.
    if (title && platform::utf16Length(*title) >= 6) shown = platform::utf16Substring(*title, 0, 3);
    buttonArray_[index]->setTitle(shown, platform::ControlStateNormal);
    buttonArray_[index]->setNeedsLayout();
}

std::optional<std::string> QKVFilterBar::titleAtIndex(int index) const
{
    if (!inRange(index)) return std::nullopt;
    return buttonArray_[index]->titleLabel()->text();
}

// Applies to image type buttons and does nothing for others. Just the highlighted picture changes
// at once; the stored URLs reach the normal and selected states the next time clearSelection or
// tapButton runs.
void QKVFilterBar::setButtonImgUrl(
    const std::optional<std::string>& url, const std::optional<std::string>& selectedUrl, int index)
{
    if (!inRange(index)) return;
    const auto& button = buttonArray_[index];
    if (!QKVFilterItemButton::isImageType(button->filterButtonType())) return;
    button->setNormalBigImg(url);
    button->setSelectedBigImg(selectedUrl);
    button->setImage(picture(selectedUrl), platform::ControlStateHighlighted);
}

void QKVFilterBar::setButtonTitleColorAtIndex(int index)
{
    if (!inRange(index)) return;
    buttonArray_[index]->setTitleColor(colorWithHex(0x848484), platform::ControlStateHighlighted);
}

void QKVFilterBar::addFloatView()
{
    // layoutSubviews looks at topFloatView_ itself, so the two-row arrangement applies once that
    // is set, whether or not the view has been added here.
    if (topFloatView_) addSubview(topFloatView_);
}

// Returns a bare picture name and also stores it in the category's imagePathWhite. The parent's
// name wins over the category's own: a parent "kesmeishi" gives "white_mei" whatever the child is
// called. A name not in the table gives "white_default"; no category, or one with neither name,
// gives "white_all".
std::string QKVFilterBar::findWhiteTagUrl(const std::shared_ptr<KestoCategoryVo>& category)
{
    static const std::map<std::string, std::string> icons {{"baoyou", "white_baoyou"}, {"muying", "white_mu"},
        {"kesfushi", "white_nv"}, {"kesnanzhuang", "white_nan"}, {"kesjujia", "white_jia"},
        {"fengding", "white_fengding"}, {"kesxiebao", "white_xie"}, {"kespeishi", "white_pei"},
        {"kesmeishi", "white_mei"}, {"kesdianqi", "white_shuma"}, {"kesmeizhuang", "white_hua"},
        {"kesqita", "white_wen"}, {"kesold", "white_old"}};
    if (!category) return "white_all";
    const auto& key = category->parentUrlName ? category->parentUrlName : category->urlName;
    std::string name = "white_all";
    if (key) {
        const auto found = icons.find(*key);
        name = found != icons.end() ? found->second : "white_default";
    }
    category->imagePathWhite = name;
    return *category->imagePathWhite;
}

std::string QKVFilterBar::fetchWhiteTagUrl(const std::shared_ptr<KestoCategoryVo>& category)
{
    return platform::stringWithFormat("bundle://%@.png", findWhiteTagUrl(category));
}

void QKVFilterBar::imagePathSetAtIndex(int index, const std::shared_ptr<KestoCategoryVo>& category)
{
    if (!inRange(index)) return;
    buttonArray_[index]->tagView()->setUrlPath(fetchWhiteTagUrl(category));
}

std::optional<std::string> QKVFilterBar::findButtonUrl(const std::shared_ptr<KestoCategoryVo>& category)
{
    static const std::map<std::string, std::string> icons {{"0", "v6_category_all_icon2"},
        {"1", "v6_category_food_icon2"}, {"2", "v6_category_life_icon2"}, {"3", "v6_category_happy_icon2"},
        {"4", "v6_category_web_icon2"}, {"17", "v6_category_cinema_icon2"},
        {"46", "v6_category_travel_icon2"}, {"47", "v6_category_hotel_icon2"},
        {"-1", "v6_category_hot_icon2"}, {"26", "v6_category_beauty_icon2"}};
    if (!category) return std::nullopt;
    const auto& catId = category->catId;
    // A child category normally shows its parent's icon, but 17, 46 and 47 have their own.
    // Category 17 under parent 3 gives the cinema icon, while another child of 3 gives the happy
    // one.
    const bool ownId = !category->parentId || (catId && (*catId == "17" || *catId == "46" || *catId == "47"));
    const auto& key = ownId ? catId : category->parentId;
    if (!key) return std::nullopt;
    const auto found = icons.find(*key);
    if (found == icons.end()) return std::nullopt;
    return found->second;
}

std::string QKVFilterBar::fetchButtonUrl(const std::shared_ptr<KestoCategoryVo>& category)
{
    return platform::stringWithFormat("bundle://%@@2x.png", iconName(findButtonUrl(category)));
}

std::string QKVFilterBar::fetchButtonSelectedUrl(const std::shared_ptr<KestoCategoryVo>& category)
{
    return platform::stringWithFormat("bundle://%@_selected@2x.png", iconName(findButtonUrl(category)));
}

// Places the buttons edge to edge, with the first three widened or narrowed by fixed amounts that
// cancel out. The third ends at 3 * bw in both arrangements, so a fourth button follows without a
// gap.
void QKVFilterBar::layoutSubviews()
{
    ImageView::layoutSubviews();
    const int n = static_cast<int>(buttonArray_.size());
    if (n == 0) return;
    const double Wb = bounds().size.width;
    // Rounded down and then raised by 1, so the row always covers the full width and may run
    // slightly past it: 375 / 3 = 125 gives 126, and three buttons end at 378.
    const double bw = static_cast<double>(static_cast<long long>(Wb / n)) + 1;
    for (int k = 0; k < n; ++k) {
        Rect frame;
        if (topFloatView_) {
            frame = {{k * bw, 0}, {bw, rowHeight}};
            // With bw 126 the three buttons span 0 to 113, 113 to 265 and 265 to 378, the middle
            // one being the widest.
            if (k == 0) frame.size.width = bw - 13;
            if (k == 1) frame = {{bw - 13, 0}, {bw + 26, rowHeight}};
            if (k == 2) frame = {{2 * bw + 13, 0}, {bw - 13, rowHeight}};
        } else {
            const double h = bounds().size.height;
            frame = {{k * bw, 0}, {bw, h}};
            // Here the first button gains the 5 points that the third gives up: 0 to 131, 131 to
            // 257 and 257 to 378.
            if (k == 0) frame = {{0, 0}, {bw + 5, h}};
            if (k == 1) frame = {{bw + 5, 0}, {bw, h}};
            if (k == 2) frame = {{2 * bw + 5, 0}, {bw - 5, h}};
        }
        buttonArray_[k]->setFrame(frame);
    }
    // The float view takes the second row, directly under the buttons and across the full width.
    if (topFloatView_) topFloatView_->setFrame({{0, rowHeight}, {Wb, rowHeight}});
}
