/*
 * Draws the special row, the left list's categories and the right list's rows of three. A table
 * hands each cell its item through setObject, which fills in titles and pictures; frames, and
 * whatever depends on selection or on empty places, are settled in layoutSubviews from the current
 * item. Taps look up their category at the time of the tap, so a reused cell answers for the row
 * it shows now. The special row reports through its handleTagButton callback, the right row
 * through the weak target stored in its item.
 */
#include "models/KestoTag/Views/KestoTagCells.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoTag/Model/KestoTagItems.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using platform::Rect;

namespace {

// One pixel is enough for a flat colour, since the image is stretched over the area it fills.
platform::ImagePtr onePixel(std::uint32_t rgb)
{
    return KestoUtil::imageWithColor(colorWithHex(rgb), {{0, 0}, {1, 1}});
}

} // namespace

double KestoTagScaled(double size)
{
    const double width = platform::screenBounds().size.width;
    if (width <= 320) return size * 320 / 375;
    if (width >= 414) return size * 1.104;
    return size;
}

KestoTagHorizontalCell::KestoTagHorizontalCell(
    MakeKey key, platform::TableViewCellStyle style, std::string id)
    : KestoBaseCell(key, style, std::move(id))
{
    // The four buttons the cell's layout holds, wired to the tab screen as the storyboard does.
    for (int i = 0; i < 4; ++i) {
        auto button = KestoTabButton::make();
        // Stays hidden until setObject has an entry for it.
        button->setHidden(true);
        // The tag is the index into entries_ that userData looks up.
        button->setTag(i);
        // The handler takes a plain pointer: a shared one, stored in the button's own handler,
        // would keep the button alive for good. buttons_ owns it for the cell's lifetime.
        auto* raw = button.get();
        button->addTarget(
            [this, raw](platform::Control&) {
                // The lookup happens on the tap, so entries replaced by a later setObject are the
                // ones reported.
                if (handleTagButton) handleTagButton(userData(*raw));
            },
            platform::ControlEventTouchUpInside, this);
        contentView()->addSubview(button);
        buttons_.push_back(button);
    }
    setBackgroundColor(colorWithHex(0xF0F0F0));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

std::shared_ptr<KestoCategoryVo> KestoTagHorizontalCell::userData(const KestoTabButton& button) const
{
    const int index = button.tag();
    // With two entries the tags 2 and 3 have no category and give null.
    return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index] : nullptr;
}

void KestoTagHorizontalCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoTagHorizontalItem>(object);
    // All are hidden first, or a reused cell would go on showing buttons from a longer row.
    for (const auto& button : buttons_)
        button->setHidden(true);
    // An object of another type counts as a row without entries.
    entries_ = item ? item->items : std::vector<std::shared_ptr<KestoCategoryVo>> {};
    // A row of more entries than buttons shows the first four.
    for (std::size_t i = 0; i < entries_.size() && i < buttons_.size(); ++i) {
        const auto& entry = entries_[i];
        const auto& button = buttons_[i];
        button->setHidden(false);
        button->setImgWidth(25);
        button->setImgHeight(25);
        button->setTitle(entry->categoryName, platform::ControlStateNormal);
        button->setBackgroundColor(platform::Color::white());
        button->setBackgroundImage(onePixel(0xF6F6F6), platform::ControlStateHighlighted);
        button->platform::Button::setImage(QKURLCache::sharedCache()->imageForURL(platform::stringWithFormat(
                                               "bundle://tag_%@@2x.png", platform::Value(entry->urlName))),
            platform::ControlStateNormal);
        button->setVerticalLayout(true);
        button->setTitleColor(colorWithHex(0x666666), platform::ControlStateNormal);
        button->titleLabel()->setFont(platform::Font::systemFont(13));
    }
    setBackgroundColor(colorWithHex(0xF0F0F0));
    setNeedsLayout();
}

void KestoTagHorizontalCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<KestoTagHorizontalItem>(this->item());
    const double width = bounds().size.width / 4;
    // A row aligned to the top fills the cell. Otherwise 10 points stay free above the buttons,
    // and at a height of 65 they are 55 high.
    const double y = item && item->alignToTop ? 0 : 10;
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k]->setFrame({{k * width, y}, {width, bounds().size.height - y}});
    if (auto line = lineLayer()) line->setHidden(true);
}

KestoTagLeftCell::KestoTagLeftCell(MakeKey key, platform::TableViewCellStyle style, std::string id)
    : KestoBaseCell(key, style, std::move(id))
    , titleLabel_(platform::Label::make())
{
    contentView()->setBackgroundColor(colorWithHex(0xF9F9F9));
    // White like the selected content view, so the selected cell is one plain surface.
    auto selected = platform::View::make();
    selected->setBackgroundColor(platform::Color::white());
    setSelectedBackgroundView(selected);
    titleLabel_->setFont(platform::Font::systemFont(15));
    titleLabel_->setTextColor(colorWithHex(0x444444));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setBackgroundColor(platform::Color::clear());
    contentView()->addSubview(titleLabel_);
}

void KestoTagLeftCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoTagLeftItem>(object);
    // No category, or an item of another type, clears the title, so a reused cell does not keep an
    // old one.
    titleLabel_->setText(item && item->categoryVo ? item->categoryVo->categoryName : std::nullopt);
}

void KestoTagLeftCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    titleLabel_->setText(std::nullopt);
}

void KestoTagLeftCell::setSelected(bool selected, bool animated)
{
    KestoBaseCell::setSelected(selected, animated);
    // The selection colours are applied in layoutSubviews; without this request a change would not
    // show until some other layout.
    setNeedsLayout();
}

void KestoTagLeftCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    // The colours are read from the selection on each pass, so a cell that is reused or deselected
    // returns to grey with dark text.
    contentView()->setBackgroundColor(isSelected() ? platform::Color::white() : colorWithHex(0xF9F9F9));
    titleLabel_->setFrame(contentView()->bounds());
    titleLabel_->setTextColor(colorWithHex(isSelected() ? 0xE63B53 : 0x444444));
    if (auto line = lineLayer()) line->setHidden(true);
}

std::shared_ptr<KestoTagRightItemView> KestoTagRightItemView::make(const Rect& frame)
{
    return platform::makeShared<KestoTagRightItemView>(frame);
}

KestoTagRightItemView::KestoTagRightItemView(MakeKey key, const Rect& frame)
    : QKButton(key, frame)
{
    titleLabel()->setTextAlignment(platform::TextAlignment::Center);
    titleLabel()->setFont(platform::Font::systemFont(13));
    setBackgroundColor(platform::Color::clear());
    setTitleColor(colorWithHex(0x444444), platform::ControlStateNormal);
    // Pictures of any size fit the 60-point square.
    imageView()->setContentMode(platform::ContentMode::ScaleAspectFit);
    imageView()->setClipsToBounds(true);
}

void KestoTagRightItemView::layoutSubviews()
{
    // The base layout goes first, so that the frames below replace its placing of picture and
    // title.
    QKButton::layoutSubviews();
    const auto s = bounds().size;
    // In a button of 90 by 100 the picture sits at (15, 12) and ends at 72. The title starts at
    // 77, is 18 high and leaves 5 points below.
    imageView()->setFrame({{(s.width - 60) / 2, (s.height - 60) / 2 - 8}, {60, 60}});
    titleLabel()->setFrame({{(s.width - 60) / 2, s.height - 18 - 5}, {60, 18}});
}

KestoTagRightCell::KestoTagRightCell(MakeKey key, platform::TableViewCellStyle style, std::string id)
    : KestoBaseCell(key, style, std::move(id))
    , left_(KestoTagRightItemView::make())
    , right_(KestoTagRightItemView::make())
    , middle_(KestoTagRightItemView::make())
{
    // The tags do not follow the screen order: right is 2 and middle is 3. button() and
    // forwardToListPage() rely on the same numbering, so change all three together.
    const std::pair<std::shared_ptr<KestoTagRightItemView>, int> buttons[]
        = {{left_, 1}, {right_, 2}, {middle_, 3}};
    for (const auto& [button, tag] : buttons) {
        button->setTag(tag);
        button->setBackgroundImage(onePixel(0xF9F9F9), platform::ControlStateHighlighted);
        // Copied to a plain int because a lambda cannot capture a structured binding before C++20.
        const int t = tag;
        button->addTarget([this, t](platform::Control&) { forwardToListPage(t); },
            platform::ControlEventTouchUpInside, this);
        contentView()->addSubview(button);
    }
}

std::shared_ptr<KestoTagRightItemView> KestoTagRightCell::button(int tag) const
{
    // Any other tag gives null.
    return tag == 1 ? left_ : tag == 2 ? right_ : tag == 3 ? middle_ : nullptr;
}

void KestoTagRightCell::forwardToListPage(int tag)
{
    // Read from the cell's current item, so a tap on a reused cell goes to the category now shown.
    auto row = std::dynamic_pointer_cast<KestoTagRightItem>(item());
    if (!row) return;
    const auto category = tag == 1 ? row->leftCatVo : tag == 2 ? row->rightCatVo : row->middleCatVo;
    // The last row may have empty places; they forward nothing.
    if (!category) return;
    // The row does not keep its target alive, and once the target is gone the tap is dropped.
    if (auto target = row->tagVcl.lock()) target->handleTagRight(category);
}

void KestoTagRightCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(platform::Color::white());
    auto row = std::dynamic_pointer_cast<KestoTagRightItem>(object);
    if (!row) return;
    const auto show = [](const std::shared_ptr<KestoTagRightItemView>& button,
                          const std::shared_ptr<KestoCategoryVo>& c, std::optional<std::string> title) {
        button->setTitle(std::move(title), platform::ControlStateNormal);
        button->setTitleColor(colorWithHex(0x444444), platform::ControlStateNormal);
        const auto white = onePixel(0xFFFFFF);
        if (c && c->remoteUrl && !c->remoteUrl->empty()) {
            // A picture not yet in the cache is preceded by white, so that a reused button does
            // not show the previous category's picture in the meantime. A cached one is set
            // directly.
            if (!QKURLCache::sharedCache()->imageForURL(*c->remoteUrl))
                button->platform::Button::setImage(white, platform::ControlStateNormal);
            button->setImage2(*c->remoteUrl, platform::ControlStateNormal);
        } else {
            // Without an address the white image is the final picture, replacing whatever the
            // button had.
            button->platform::Button::setImage(white, platform::ControlStateNormal);
        }
    };
    const auto& left = row->leftCatVo;
    // Only the left place can hold the all-of record, as it comes first in the list. Its non-empty
    // another shortens the title: 全部数码 is shown as 全部.
    std::optional<std::string> leftTitle;
    if (left)
        leftTitle = left->another && !left->another->empty() ? std::optional<std::string>("全部")
                                                             : left->categoryName;
    show(left_, left, leftTitle);
    show(middle_, row->middleCatVo, row->middleCatVo ? row->middleCatVo->categoryName : std::nullopt);
    show(right_, row->rightCatVo, row->rightCatVo ? row->rightCatVo->categoryName : std::nullopt);
    // Which buttons are visible depends on the new row and is decided in layoutSubviews.
    setNeedsLayout();
}

void KestoTagRightCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    // Old pictures and titles go before the next row arrives; positions and visibility are left to
    // the next layout.
    for (const auto& button : {left_, middle_, right_}) {
        button->platform::Button::setImage(nullptr, platform::ControlStateNormal);
        button->setTitle(std::nullopt, platform::ControlStateNormal);
    }
}

void KestoTagRightCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    // The column depends on the screen, not on the cell's own width: at 375 points the buttons
    // start at 0, 90 and 180.
    const double column = KestoTagScaled(90);
    const double h = bounds().size.height;
    auto row = std::dynamic_pointer_cast<KestoTagRightItem>(item());
    left_->setFrame({{0, 0}, {column, h}});
    middle_->setFrame({{column, 0}, {column, h}});
    right_->setFrame({{2 * column, 0}, {column, h}});
    // A place without a category hides its button, so a last row with one record shows only the
    // left one. Without a row all three are hidden.
    left_->setHidden(!row || !row->leftCatVo);
    middle_->setHidden(!row || !row->middleCatVo);
    right_->setHidden(!row || !row->rightCatVo);
    if (auto line = lineLayer()) line->setHidden(true);
}
