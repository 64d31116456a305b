/*
 * Draws a navigation bar from a QKNavigatorItem, using three containers for the left buttons, the
 * right buttons and the title. Setting an item registers an observer for each of its properties
 * and builds all three; later a change comes back through observeValueForKeyPath, which empties
 * and refills the one container concerned. Button frames are worked out from the bar's size and
 * paddings at that moment, so both should be set before the item. Fonts and the shadow, by
 * contrast, are also applied to what is already built.
 */
#include "framework/QKUI/Navigator/QKNavigatorView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

void removeAllSubviews(View& view)
{
    // A copy, because removing a view changes the parent's own list during the loop.
    auto subviews = view.subviews();
    for (const auto& subview : subviews)
        subview->removeFromSuperview();
}

// A width of 0 means unset and gives 44. createButton applies the same rule to the button's frame,
// so the two must agree.
double itemWidth(const BarButtonItem& item)
{
    return item.width == 0 ? 44 : item.width;
}

} // namespace

std::shared_ptr<QKNavigatorView> QKNavigatorView::make(const Rect& frame)
{
    return platform::makeShared<QKNavigatorView>(frame);
}

QKNavigatorView::QKNavigatorView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    initContent();
}

QKNavigatorView::~QKNavigatorView()
{
    // The item is shared and may outlive the bar, while its observers hold a raw pointer to the
    // bar.
    if (navigatorItem_) removeNavigatorItemObserver();
}

void QKNavigatorView::initContent()
{
    // Overrides the member's initial false, so a new bar shows the title's shadow.
    displayShadow_ = true;
    navigatorItemPropertyNames_ = QKNavigatorItem::propertyNames();
    leftView_ = View::make();
    rightView_ = View::make();
    titleView_ = View::make();
    // Buttons lie above the title.
    addSubview(titleView_);
    addSubview(leftView_);
    addSubview(rightView_);
}

// Detaches from the old item before the pointer is replaced, as removal needs that item. A null
// item ends there, with the views already built left in place. Here a single button takes
// precedence over the list for its side; after a later change, the property changed last decides.
void QKNavigatorView::setNavigatorItem(std::shared_ptr<QKNavigatorItem> item)
{
    if (navigatorItem_) removeNavigatorItemObserver();
    navigatorItem_ = std::move(item);
    if (!navigatorItem_) return;
    addNavigatorItemPropertyObserver();
    removeAllSubviews(*leftView_);
    removeAllSubviews(*rightView_);
    removeAllSubviews(*titleView_);
    if (navigatorItem_->leftBarButtonItem())
        createLeftButton(navigatorItem_->leftBarButtonItem(), 0);
    else if (!navigatorItem_->leftBarButtonItems().empty())
        createLeftButtons();
    if (navigatorItem_->rightBarButtonItem())
        createRightButton(navigatorItem_->rightBarButtonItem(), 0);
    else if (!navigatorItem_->rightBarButtonItems().empty())
        createRightButtons();
    if (navigatorItem_->titleView()) addTitleView();
    if (navigatorItem_->title()) createTitle();
}

void QKNavigatorView::addNavigatorItemPropertyObserver()
{
    // The destructor removes these, so the raw pointer never outlives the bar.
    for (const auto& name : navigatorItemPropertyNames_)
        navigatorItem_->addObserver(
            this, name, [this](const std::string& keyPath) { observeValueForKeyPath(keyPath); });
}

void QKNavigatorView::removeNavigatorItemObserver()
{
    for (const auto& name : navigatorItemPropertyNames_)
        navigatorItem_->removeObserver(this, name);
}

// Each branch clears its container first, so the new content replaces the old. A single button set
// to null leaves its side empty, and an unknown key path does nothing.
void QKNavigatorView::observeValueForKeyPath(const std::string& keyPath)
{
    if (!navigatorItem_) return;
    if (keyPath == "leftBarButtonItems") {
        removeAllSubviews(*leftView_);
        createLeftButtons();
    } else if (keyPath == "rightBarButtonItems") {
        removeAllSubviews(*rightView_);
        createRightButtons();
    } else if (keyPath == "titleView") {
        removeAllSubviews(*titleView_);
        addTitleView();
    } else if (keyPath == "title") {
        removeAllSubviews(*titleView_);
        createTitle();
    } else if (keyPath == "leftBarButtonItem") {
        removeAllSubviews(*leftView_);
        if (navigatorItem_->leftBarButtonItem()) createLeftButton(navigatorItem_->leftBarButtonItem(), 0);
    } else if (keyPath == "rightBarButtonItem") {
        removeAllSubviews(*rightView_);
        if (navigatorItem_->rightBarButtonItem()) createRightButton(navigatorItem_->rightBarButtonItem(), 0);
    }
}

void QKNavigatorView::createLeftButtons()
{
    const auto items = navigatorItem_->leftBarButtonItems();
    // Null entries get no button but still use up an index, so the ones after them keep their
    // places.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) createLeftButton(items[i], i);
}

void QKNavigatorView::createRightButtons()
{
    const auto items = navigatorItem_->rightBarButtonItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) createRightButton(items[i], i);
}

void QKNavigatorView::createLeftButton(const BarButtonItemPtr& item, size_t index)
{
    const double w = itemWidth(*item);
    // With a padding of 5 and buttons 44 wide, x is 5, 54 and 103. The container then grows to the
    // last button's right edge, 147.
    const double x = leftPadding_ + static_cast<double>(index) * (w + leftPadding_);
    leftView_->addSubview(createButton(item, x));
    Rect frame = leftView_->frame();
    frame.size = {x + w, bounds().size.height};
    leftView_->setFrame(frame);
}

void QKNavigatorView::createRightButton(const BarButtonItemPtr& item, size_t index)
{
    const double w = itemWidth(*item);
    // Buttons run left to right in list order, each followed by the padding. On a bar 320 wide
    // with a padding of 5, two buttons of 44 make the container 98 wide at x = 222, so the last
    // one ends at 315.
    const double x = static_cast<double>(index) * (w + rightPadding_);
    rightView_->addSubview(createButton(item, x));
    Rect frame = rightView_->frame();
    frame.size = {static_cast<double>(index + 1) * (w + rightPadding_), bounds().size.height};
    frame.origin.x = bounds().size.width - frame.size.width;
    rightView_->setFrame(frame);
}

std::shared_ptr<Button> QKNavigatorView::createButton(const BarButtonItemPtr& item, double buttonX)
{
    const double barHeight = bounds().size.height;
    const double w = item->width;
    double h = barHeight;
    // A picture lower than the bar keeps its height; a higher one is limited to the bar's.
    if (item->image && h > item->image->size().height) h = item->image->size().height;
    // In the first case the top 20 points are left out of the centring: a picture 24 high in a bar
    // of 64 gets y = 20 + 20 / 2 = 30, otherwise 40 / 2 = 20.
    const double y = NeedResetUIStyleLikeIOS7() ? 20 + (barHeight - h - 20) / 2 : (barHeight - h) / 2;

    auto button = Button::buttonWithType(ButtonType::Custom);
    if (!item->image) {
        button->setTitle(item->title, ControlStateNormal);
    } else if (item->title) {
        // As a background the picture lies behind the title; set as the button's image it would
        // stand beside it.
        button->setBackgroundImage(item->image, ControlStateNormal);
        button->setTitle(item->title, ControlStateNormal);
        button->titleLabel()->setFont(buttonFont_.value_or(Font::systemFont(14)));
    } else {
        button->setImage(item->image, ControlStateNormal);
    }
    button->setFrame({{buttonX, y}, {w == 0 ? 44 : w, h}});
    // The button does not keep its item alive, and a tap after the item is gone does nothing.
    // During the action the locked pointer holds the item, even if the action replaces the bar's
    // buttons.
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addTarget(
        [weakItem](Control&) {
            if (auto it = weakItem.lock(); it && it->action) it->action();
        },
        ControlEventTouchUpInside);
    return button;
}

Rect QKNavigatorView::titleRect() const
{
    // The title spans the whole bar, beneath the buttons, so it is centred on the bar however wide
    // either side is.
    return {{0, 0}, bounds().size};
}

void QKNavigatorView::layoutSubviews()
{
    View::layoutSubviews();
    // Only the container is resized here; the title label follows through its autoresizing mask.
    titleView_->setFrame(titleRect());
}

void QKNavigatorView::createTitle()
{
    titleView_->setFrame(titleRect());
    const Size size = titleView_->bounds().size;
    auto label = Label::make({{0, 0}, size});
    label->setBackgroundColor(Color::clear());
    label->setTextColor(titleColor_.value_or(Color::white()));
    label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    label->setText(navigatorItem_->title());
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(titleFont_.value_or(Font::boldSystemFont(18)));
    // titleLabel() finds the label by this tag, and through it the font and shadow setters reach
    // it.
    label->setTag(kQKNavigatorTitleLabelTag);
    titleView_->addSubview(label);
    // A new label has no shadow, so there is nothing to undo when it is switched off.
    if (displayShadow_) applyShadow();
}

void QKNavigatorView::addTitleView()
{
    titleView_->setFrame(titleRect());
    const auto& view = navigatorItem_->titleView();
    // The property may have been set to null; the container then stays empty.
    if (!view) return;
    view->setFrame({{0, 0}, titleView_->bounds().size});
    titleView_->addSubview(view);
}

std::shared_ptr<Label> QKNavigatorView::titleLabel() const
{
    // Null when no title label has been built, so callers check before use.
    return std::dynamic_pointer_cast<Label>(titleView_->viewWithTag(kQKNavigatorTitleLabelTag));
}

void QKNavigatorView::setTitleFont(std::optional<Font> font)
{
    // Kept for labels built later as well; unset goes back to the default font.
    titleFont_ = font;
    if (auto label = titleLabel()) label->setFont(titleFont_.value_or(Font::boldSystemFont(18)));
}

void QKNavigatorView::setButtonFont(std::optional<Font> font)
{
    buttonFont_ = font;
    setBtnFont(*leftView_);
    setBtnFont(*rightView_);
}

void QKNavigatorView::setBtnFont(View& container)
{
    // The cast skips any subview that is not a button.
    for (const auto& subview : container.subviews())
        if (auto button = std::dynamic_pointer_cast<Button>(subview))
            button->titleLabel()->setFont(buttonFont_.value_or(Font::systemFont(14)));
}

void QKNavigatorView::setDisplayShadow(bool display)
{
    // Stored even without a title, for createTitle to read.
    displayShadow_ = display;
    applyShadow();
}

void QKNavigatorView::applyShadow()
{
    auto label = titleLabel();
    if (!label) return;
    const auto& layer = label->layer();
    if (displayShadow_) {
        layer->setShadowColor(Color::black());
        layer->setShadowOffset({0, 1});
        layer->setShadowOpacity(1);
        layer->setShadowRadius(1);
    } else {
        // The colour can stay, since nothing shows at an opacity of 0.
        layer->setShadowOffset({0, 0});
        layer->setShadowOpacity(0);
        layer->setShadowRadius(0);
    }
}
