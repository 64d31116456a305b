/*
 * Builds the header once, laid out for 320 points, and then fits it to whatever width it is given.
 * The constructor creates the subviews, puts them into the view tree and keeps weak handles to all
 * but the picture, so the tree decides how long those live. It ends with a first layoutSubviews()
 * call, and later layout passes repeat the same fitting. make() connects the button after
 * construction, and a tap then passes through addToWishListBtnClicked() to a weakly held delegate.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchNoDealHeaderView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using platform::Color;
using platform::Rect;

namespace {

constexpr auto red = Color::fromRGB(0xE63B53);

// The text is centred inside its frame, so layoutSubviews() only has to widen a label to keep its
// text in the middle.
std::shared_ptr<platform::Label> label(const Rect& frame, const char* text, double size, Color colour)
{
    auto l = platform::Label::make(frame);
    l->setText(std::string(text));
    l->setFont(platform::Font::systemFont(size));
    l->setTextColor(colour);
    l->setTextAlignment(platform::TextAlignment::Center);
    l->setBackgroundColor(Color::clear());
    return l;
}

} // namespace

std::shared_ptr<KestoSearchNoDealHeaderView> KestoSearchNoDealHeaderView::make(const Rect& frame)
{
    auto view = platform::makeShared<KestoSearchNoDealHeaderView>(frame);
    // The weak handle needs a finished shared object, so the button is connected here and not in
    // the constructor.
    auto weak = view->weakAs<KestoSearchNoDealHeaderView>();
    // The view owns the button through its subviews; a strong capture would close a cycle and keep
    // the header alive.
    view->makeWishBtn()->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->addToWishListBtnClicked();
        },
        platform::ControlEventTouchUpInside);
    return view;
}

KestoSearchNoDealHeaderView::KestoSearchNoDealHeaderView(MakeKey key, const Rect& frame)
    : platform::View(key, frame)
{
    setBackgroundColor(Color::white());
    // The content as laid out for a 320-point screen; it takes the header's width.
    auto content = platform::View::make(Rect::make(0, 0, 320, height));
    content->setBackgroundColor(Color::white());
    // Already centred at the design width: (320 - 22) / 2 = 149, as (320 - 140) / 2 = 90 is for
    // the button.
    imageView_ = QKImageView::make(Rect::make(149, 22, 22, 22));
    imageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://tag_search.png"));
    content->addSubview(imageView_);
    content->addSubview(
        label(Rect::make(0, 54, 320, 20), "抱歉，没有找到相关的商品", 15, Color::fromRGB(0x333333)));
    auto button = platform::Button::make(Rect::make(90, 88, 140, 36));
    button->setTitle(std::string("许个心愿"), platform::ControlStateNormal);
    button->setTitleColor(Color::white(), platform::ControlStateNormal);
    button->setBackgroundColor(red);
    button->layer()->setCornerRadius(4);
    content->addSubview(button);
    auto title = label(Rect::make(0, 150, 320, 20), "为您推荐", 14, Color::fromRGB(0x999999));
    content->addSubview(title);
    addSubview(content);
    auto line = platform::Layer::make();
    line->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    // The line hangs on the header's own layer, not on the content, so it follows the header's
    // height even when that differs from the content's 192.
    layer()->addSublayer(line);
    customView_ = content;
    makeWishBtn_ = button;
    titleLabel_ = title;
    lineLayer_ = line;
    layoutSubviews();
}

void KestoSearchNoDealHeaderView::addToWishListBtnClicked()
{
    // With no delegate set, or one already destroyed, the tap does nothing.
    if (auto d = delegate()) d->addToWishList();
}

void KestoSearchNoDealHeaderView::layoutSubviews()
{
    const Rect b = bounds();
    if (auto content = customView()) {
        Rect frame = content->frame();
        frame.size.width = b.size.width;
        content->setFrame(frame);
        // The button and picture keep their size and height, centred across.
        for (auto view : {std::static_pointer_cast<platform::View>(makeWishBtn()),
                 std::static_pointer_cast<platform::View>(imageView_)}) {
            if (!view) continue;
            Rect own = view->frame();
            // At a width of 375 the button goes to x = 117.5 and the picture to 176.5.
            own.origin.x = (b.size.width - own.size.width) / 2;
            view->setFrame(own);
        }
        // Labels are found by type among the direct subviews, so a label added there later is also
        // stretched to the full width.
        for (const auto& sub : content->subviews())
            if (auto text = std::dynamic_pointer_cast<platform::Label>(sub)) {
                Rect own = text->frame();
                own.size.width = b.size.width;
                text->setFrame(own);
            }
    }
    if (auto line = lineLayer()) {
        const double hairline = SuitOnePixelHeight();
        // The frame is set with actions disabled, so the line jumps to its place when the header
        // is resized and does not animate. It lies inside the bottom edge: a height of 192 and a
        // thickness of 0.5 give y = 191.5.
        platform::Transaction::begin();
        platform::Transaction::setDisableActions(true);
        line->setFrame(Rect::make(0, b.size.height - hairline, b.size.width, hairline));
        platform::Transaction::commit();
    }
}
