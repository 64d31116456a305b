/*
 * Builds the bar in code, wires its four buttons to the caller's actions and paints one of them as
 * the current order. A tap only runs its action; the look changes when the owner calls styleReset
 * afterwards. The superview chain owns the box, buttons and lines, while the bar keeps weak
 * pointers to them, so each use locks the pointer and skips a view that is gone. Button positions
 * come from layoutSubviews, not from loadFromNib.
 */
#include "models/KestoTag/Views/KestoTaglistSortView.h"

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoTag/Views/KestoTagListPriceButton.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

constexpr std::uint32_t highlightRed = 0xE53352;
constexpr std::uint32_t plainGrey = 0x444444;

void look(platform::Button& button, bool highlighted)
{
    button.setTitleColor(colorWithHex(highlighted ? highlightRed : plainGrey), platform::ControlStateNormal);
    button.setBackgroundColor(highlighted ? colorWithHex(0xF9F9F9) : platform::Color::white());
}

template <class T> std::shared_ptr<T> titled(std::shared_ptr<T> button, const char* title)
{
    button->setTitle(title, platform::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(13));
    look(*button, false);
    return button;
}

} // namespace

std::shared_ptr<KestoTaglistSortView> KestoTaglistSortView::loadFromNib()
{
    auto bar = platform::makeShared<KestoTaglistSortView>(
        Rect {{0, 0}, {platform::screenBounds().size.width, 44}});
    bar->setBackgroundColor(platform::Color::white());
    auto box = platform::View::make();
    // The box must join the bar before this function ends: selectBg_ is weak, and the local
    // pointer is the other owner seen here.
    bar->addSubview(box);
    bar->selectBg_ = box;
    auto defaultBtn = titled(platform::Button::make(), "默认");
    auto salesBtn = titled(platform::Button::make(), "销量");
    auto priceBtn = titled(KestoTagListPriceButton::make(), "价格");
    auto newestBtn = titled(platform::Button::make(), "最新");
    for (const auto& button :
        std::initializer_list<std::shared_ptr<platform::Button>> {defaultBtn, salesBtn, priceBtn, newestBtn})
        box->addSubview(button);
    bar->defaultBtn_ = defaultBtn;
    bar->salesVolumeBtn_ = salesBtn;
    bar->priceBtn_ = priceBtn;
    bar->soldCountBtn_ = newestBtn;
    // The lines are added after the buttons so that they are drawn on top; the buttons have opaque
    // backgrounds that would otherwise cover them.
    for (auto* line : {&bar->vLineOne_, &bar->vLineTwe_, &bar->vLineThree_}) {
        auto view = platform::View::make();
        view->setBackgroundColor(colorWithHex(0xDBDBDB));
        box->addSubview(view);
        *line = view;
    }
    return bar;
}

KestoTaglistSortView::KestoTaglistSortView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void KestoTaglistSortView::styleSet(
    std::shared_ptr<void> target, Action actDefault, Action salesVolume, Action actPrice, Action actSoldCount)
{
    // Nothing is called through target_; holding it keeps alive the object that the actions may
    // refer to.
    target_ = std::move(target);
    const auto wire = [this](const std::shared_ptr<platform::Button>& button, Action action) {
        // An empty action leaves its button without a handler, since calling an empty
        // std::function would throw on the first tap.
        if (!button || !action) return;
        button->addTarget(
            [action](platform::Control&) { action(); }, platform::ControlEventTouchUpInside, this);
    };
    wire(defaultBtn(), std::move(actDefault));
    wire(salesVolumeBtn(), std::move(salesVolume));
    wire(priceBtn(), std::move(actPrice));
    wire(soldCountBtn(), std::move(actSoldCount));
    if (auto box = selectBg()) {
        // Without clipping, the square corners of the outer buttons would show beyond the rounded
        // border.
        box->setClipsToBounds(true);
        box->layer()->setCornerRadius(3);
        box->layer()->setBorderWidth(1);
        box->layer()->setBorderColor(platform::Color::make(219 / 255.0, 219 / 255.0, 219 / 255.0));
    }
    setPricePicture(priceNone);
}

void KestoTaglistSortView::setPricePicture(const char* url)
{
    auto button = priceBtn();
    if (!button) return;
    button->priceImg()->setUrlPath(std::string(url));
}

void KestoTaglistSortView::styleReset(const std::optional<std::string>& order)
{
    const std::string value = order.value_or("");
    std::shared_ptr<platform::Button> highlighted;
    const char* picture = priceNone;
    if (value.empty()) {
        highlighted = defaultBtn();
    } else if (value == "saled") {
        highlighted = salesVolumeBtn();
    } else if (value == "price") {
        highlighted = priceBtn();
        picture = priceAscending;
    } else if (value == "priced") {
        highlighted = priceBtn();
        picture = priceDescending;
    } else if (value == "publishTime") {
        highlighted = soldCountBtn();
    } else {
        // Returning before the loop keeps both the old highlight and the old picture.
        return;
    }
    // The price button is converted to the base pointer because a braced list in a range-for needs
    // elements of one type.
    for (const auto& button :
        {defaultBtn(), salesVolumeBtn(), std::shared_ptr<platform::Button>(priceBtn()), soldCountBtn()})
        if (button) look(*button, button == highlighted);
    setPricePicture(picture);
}

void KestoTaglistSortView::styleResetAndPicInitial(const std::optional<std::string>& order)
{
    // The order matters: styleReset may choose an arrow, which the next call replaces. For "price"
    // the price button ends up lit with the priceNone picture, and an unknown order keeps the
    // highlight but still gets priceNone.
    styleReset(order);
    setPricePicture(priceNone);
}

void KestoTaglistSortView::layoutSubviews()
{
    View::layoutSubviews();
    const double d = KestoTagListPriceButton::extraWidth();
    // With d = 13 on a 375-point bar, w is 88 and the box 352 wide, which leaves a margin of 11.5.
    // With d = 0 on 320 points the margin is 10.
    const double w = 75 + d;
    // The box sits in the middle of the 44-point bar, with the same margin on either side.
    if (auto box = selectBg()) box->setFrame({{(bounds().size.width - 4 * w) / 2, 7}, {4 * w, 30}});
    if (auto b = defaultBtn()) b->setFrame({{0, 0}, {w, 30}});
    if (auto b = salesVolumeBtn()) b->setFrame({{75 + d, 0}, {w, 30}});
    if (auto b = priceBtn()) b->setFrame({{150 + 2 * d, 0}, {w, 30}});
    if (auto b = soldCountBtn()) b->setFrame({{225 + 3 * d, 0}, {w, 30}});
    // This line covers the last point of the default button: with d = 13 it lies at x 87, and the
    // sales button starts at 88.
    if (auto v = vLineOne_.lock()) v->setFrame({{74 + d, 0}, {1, 30}});
    if (auto v = vLineTwe_.lock()) v->setFrame({{149 + 2 * d, 0}, {1, 30}});
    if (auto v = vLineThree_.lock()) v->setFrame({{225 + 3 * d, 0}, {1, 30}});
}
