/*
 * Builds the channel's title, hint and update views from layouts registered in code, and the tab
 * bar with its cells. The title and hint views measure their text when it is set and move their
 * other parts to fit, while the update view rebuilds its markup at layout. Taps leave the title
 * and hint views through callbacks their owner may set. The tab bar serves as its own data source
 * and delegate, taking titles and selection from its base class.
 */
#include "models/KestoMuying/Views/KestoMuyingHeaderViews.h"

#include <cmath>

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

const Color kRed = Color::fromRGB(0xE63955);

std::vector<ObjectPtr> makeTitle()
{
    auto view = makeShared<KestoMuyingTitleView>();
    view->setFrame(Rect::make(0, 0, 200, 44));
    view->title = Label::make(Rect::make(60, 5, 80, 20));
    view->title->setFont(Font::systemFont(17));
    view->title->setTextColor(Color::fromRGB(0x333333));
    view->subTitle = Label::make(Rect::make(0, 26, 200, 14));
    view->subTitle->setFont(Font::systemFont(10));
    view->subTitle->setTextColor(Color::fromRGB(0x999999));
    view->subTitle->setTextAlignment(TextAlignment::Center);
    view->subTitle->setText("设置孩子生日，推荐更精准");
    view->selectIcon = ImageView::make(QKImage("bundle://muying_title_unselected.png"));
    view->selectIcon->setFrame(Rect::make(145, 10, 10, 6));
    view->hintIcon = ImageView::make(nullptr);
    view->hintIcon->setFrame(Rect::make(160, 4, 8, 8));
    view->hintIcon->setHidden(true);
    view->muyingButton = Button::make(Rect::make(50, 0, 100, 44));
    // The button goes last so that it lies over the labels and takes their taps. The element type
    // is spelled out because the members are of different view types.
    for (const auto& sub : std::vector<std::shared_ptr<View>> {
             view->title, view->subTitle, view->selectIcon, view->hintIcon, view->muyingButton})
        view->addSubview(sub);
    // The view owns the button and the button holds this closure, so capturing a shared_ptr would
    // form a cycle that keeps the view alive. The raw pointer relies on the button not outliving
    // its view.
    KestoMuyingTitleView* raw = view.get();
    view->muyingButton->addTarget(
        [raw](Control&) {
            if (raw->muyingButtonClick) raw->muyingButtonClick();
        },
        ControlEventTouchUpInside, raw);
    return {view};
}

std::vector<ObjectPtr> makeHint()
{
    auto view = makeShared<KestoMuyingSettingHintView>();
    view->setFrame(Rect::make(0, 0, 230, 36));
    view->bgView = ImageView::make(nullptr);
    view->bgView->setFrame(view->bounds());
    view->bgView->setBackgroundColor(Color::black().withAlpha(0.75));
    view->bgView->layer()->setCornerRadius(5);
    view->tipLabel = Label::make(Rect::make(10, 0, 190, 36));
    view->tipLabel->setFont(Font::systemFont(12));
    view->tipLabel->setTextColor(Color::white());
    view->closeButton = Button::make(Rect::make(200, 3, 30, 30));
    view->closeButton->setTitle("×", ControlStateNormal);
    view->closeButton->setTitleColor(Color::white(), ControlStateNormal);
    // The background goes first, since a later place would cover the text and the close button.
    for (const auto& sub :
        std::vector<std::shared_ptr<View>> {view->bgView, view->tipLabel, view->closeButton})
        view->addSubview(sub);
    KestoMuyingSettingHintView* raw = view.get();
    view->closeButton->addTarget([raw](Control&) { raw->closeTipView(); }, ControlEventTouchUpInside, raw);
    return {view};
}

std::vector<ObjectPtr> makeUpdate()
{
    auto view = makeShared<KestoMuyingUpdateView>();
    view->setFrame(Rect::make(0, 0, 280, 30));
    view->setBackgroundColor(Color::white().withAlpha(0.95));
    view->layer()->setCornerRadius(5);
    view->layer()->setBorderWidth(1);
    view->layer()->setBorderColor(Color::fromRGB(0xFF9EB7));
    view->infoLabel = QKHtmlLabel::make(Rect::make(5, 0, 270, 30));
    view->infoLabel->setFont(Font::systemFont(12));
    view->infoLabel->setHtmlTextAlignment(2);
    view->addSubview(view->infoLabel);
    return {view};
}

} // namespace

void KestoMuyingTitleView::registerNib()
{
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeTitle);
}

// Centres the title by its measured width and arranges the rest around it. In a 200-point view, a
// text 68 wide starts at (200 - 68) / 2 = 66 and ends at 134, and the arrow starts at 139. The
// subviews must exist before the call.
void KestoMuyingTitleView::setTitleStr(std::string text)
{
    titleStr_ = std::move(text);
    title->setFont(Font::systemFont(17));
    title->setText(titleStr_);
    const double width = bounds().size.width;
    const double measured = sizeWithFont(titleStr_, Font::systemFont(17), {1000, 100}).width;
    Rect t = title->frame();
    t.size.width = measured;
    t.origin.x = (width - measured) / 2;
    if (subTitle->isHidden()) t.origin.y = 12;
    title->setFrame(t);
    Rect s = subTitle->frame();
    s.origin.x = (width - s.size.width) / 2;
    subTitle->setFrame(s);
    Rect arrow = selectIcon->frame();
    arrow.origin.x = t.maxX() + 5;
    // With the subtitle shown, the arrow is centred on the title: at y = 5 and height 20, a
    // 6-point arrow sits at 5 + 7 = 12.
    arrow.origin.y = subTitle->isHidden() ? 17 : t.origin.y + (t.size.height - arrow.size.height) / 2;
    selectIcon->setFrame(arrow);
    // Reaches 20 points past the title on the left and past the arrow on the right; the last 5 is
    // the gap between them. A title 68 wide at x = 66 gives a button from 46 to 169.
    muyingButton->setFrame(
        Rect::make(t.origin.x - 20, 0, measured + 20 + arrow.size.width + 20 + 5, bounds().size.height));
}

void KestoMuyingTitleView::setSubTitleHidden(bool hidden)
{
    subTitle->setHidden(hidden);
    // The title and arrow heights depend on the subtitle's visibility, so the stored text is laid
    // out again.
    setTitleStr(titleStr_);
}

void KestoMuyingSettingHintView::registerNib()
{
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeHint);
}

// Fits the hint to its text while its centre stays put. From a frame at 0 and 230 wide, a text of
// 100 with the 30-point button gives a width of 140 and x = 115 - 70 = 45.
void KestoMuyingSettingHintView::setTipText(const std::string& text)
{
    if (!tipLabel || !closeButton) return;
    tipLabel->setText(text);
    // Rounded up so that a fraction of a point can't leave the label narrower than its text.
    const double textWidth = std::ceil(sizeWithFont(text, tipLabel->font()).width);
    const double buttonWidth = closeButton->frame().size.width;
    Rect frame = this->frame();
    // Read before the width changes, as the new origin is worked out from it.
    const double centre = frame.origin.x + frame.size.width / 2;
    frame.size.width = 10 + textWidth + buttonWidth;
    frame.origin.x = centre - frame.size.width / 2;
    setFrame(frame);
    tipLabel->setFrame(Rect::make(10, 0, textWidth, frame.size.height));
    closeButton->setFrame(Rect::make(10 + textWidth, closeButton->frame().origin.y, buttonWidth, closeButton->frame().size.height));
    if (bgView) bgView->setFrame(bounds());
}

// Only passes the tap on; taking the view away is up to the callback's owner.
void KestoMuyingSettingHintView::closeTipView()
{
    if (hideHintView) hideHintView();
}

void KestoMuyingUpdateView::registerNib()
{
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeUpdate);
}

// A count of zero or less drops its phrase, and with neither count positive the text is empty. The
// markup itself is the format string, so a literal percent sign would have to be doubled, and the
// arguments must follow the order brands, deals.
std::string KestoMuyingUpdateView::infoText(std::int32_t brands, std::int32_t deals)
{
    const char* head = "<font size=12 color='#000000'>今日上新了</font>";
    if (brands > 0 && deals > 0)
        return stringWithFormat(std::string(head)
                + "<font size=12 color='#E63955'>%d</font><font size=12 color='#000000'>个品牌, </font>"
                  "<font size=12 color='#E63955'>%d</font><font size=12 color='#000000'>款单品, "
                  "抓紧淘哦~</font>",
            brands, deals);
    if (brands > 0)
        return stringWithFormat(std::string(head)
                + "<font size=12 color='#E63955'>%d</font><font size=12 color='#000000'>个品牌, "
                  "抓紧淘哦~</font>",
            brands);
    if (deals > 0)
        return stringWithFormat(std::string(head)
                + "<font size=12 color='#E63955'>%d</font><font size=12 color='#000000'>款单品, "
                  "抓紧淘哦~</font>",
            deals);
    return {};
}

void KestoMuyingUpdateView::layoutSubviews()
{
    View::layoutSubviews();
    if (!infoLabel) return;
    infoLabel->setFont(Font::systemFont(12));
    // The counts are read here, so changing them shows only after another layout pass.
    infoLabel->setMarkup(infoText(brandCount, dealCount));
}

KestoMuYingHorizontalScrollBarCell::KestoMuYingHorizontalScrollBarCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoHorizontalScrollBarCell(key, style, std::move(reuseIdentifier))
{
    if (colorView()) colorView()->setHidden(true);
    strip_ = ImageView::make(QKImage("bundle://common_button_background_icon@2x.png"));
    // As a child of the selected background, the strip appears with the selection and needs no
    // showing or hiding of its own.
    if (auto selected = selectedBackgroundView()) selected->addSubview(strip_);
    setBackgroundColor(Color::clear());
    textLabel()->setBackgroundColor(Color::clear());
    textLabel()->setHighlightedTextColor(kRed);
}

void KestoMuYingHorizontalScrollBarCell::setSelected(bool selected, bool animated)
{
    // The base class goes first, so the font and colour set below are the ones that remain.
    KestoHorizontalScrollBarCell::setSelected(selected, animated);
    textLabel()->setFont(selected ? Font::boldSystemFont(16) : Font::systemFont(14));
    textLabel()->setTextColor(selected ? kRed : Color::make(1.0 / 3, 1.0 / 3, 1.0 / 3));
}

void KestoMuYingHorizontalScrollBarCell::layoutSubviews()
{
    KestoHorizontalScrollBarCell::layoutSubviews();
    if (auto selected = selectedBackgroundView(); selected && strip_) {
        const Rect b = selected->bounds();
        // The selected background stands upright: its bottom edge is the tab's.
        strip_->setFrame(Rect::make(0, b.size.height - 3, b.size.width, 3));
    }
}

std::shared_ptr<KestoMuYingHorizontalScrollBar> KestoMuYingHorizontalScrollBar::make(const Rect& frame)
{
    auto bar = makeShared<KestoMuYingHorizontalScrollBar>(frame);
    // The bar points to itself here, so the handles are weak; strong ones would keep it alive for
    // good.
    bar->setDataSource(bar->weakAs<KestoMuYingHorizontalScrollBar>());
    bar->setDelegate(bar->weakAs<KestoMuYingHorizontalScrollBar>());
    return bar;
}

std::shared_ptr<TableViewCell> KestoMuYingHorizontalScrollBar::cellForRowAtIndexPath(TableView&, IndexPath ip)
{
    auto cell = std::dynamic_pointer_cast<KestoMuYingHorizontalScrollBarCell>(
        dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = makeShared<KestoMuYingHorizontalScrollBarCell>(TableViewCellStyle::Default, "Cell");
    const bool inside = ip.row >= 0 && ip.row < int(items().size());
    cell->textLabel()->setText(inside ? items()[size_t(ip.row)] : "");
    // A reused cell still has the font of its former row, so the font is chosen again from the
    // selected index.
    cell->textLabel()->setFont(ip.row == selectedIndex() ? Font::boldSystemFont(16) : Font::systemFont(14));
    return cell;
}

// The row height is the tab's length along the bar: the text's width plus 16, so a 40-point title
// takes 56. A row out of range is measured as empty text.
std::optional<double> KestoMuYingHorizontalScrollBar::heightForRowAtIndexPath(TableView&, IndexPath ip)
{
    const bool inside = ip.row >= 0 && ip.row < int(items().size());
    return textSizeOfString(inside ? items()[size_t(ip.row)] : std::string()).width + 16;
}
