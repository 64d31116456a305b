/*
 * Builds three kinds of table row: a gradient header with a title and detail, a bordered radio
 * option, and a submit button. The constructors create the subviews without content, setObject
 * passes the object to QKTableViewCell and reads it back from item_ under a dynamic cast, and
 * layoutSubviews places the views from the current bounds. An object of another type leaves the
 * row's texts as they were. Row heights come from static functions that run without a cell, so
 * their numbers have to agree with the margins that layoutSubviews uses.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMCommentCells.h"

#include "framework/Core/QKCoreUtil.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMCommentModel.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transaction.h"

using platform::Color;
using platform::Rect;
using platform::Size;

namespace {

// Decides both the header's height and its title's top margin, so the two change together. A
// screen 480 points high counts as short and one 568 points high as tall.
bool tallScreen()
{
    return QKScreenBounds().size.height >= 490;
}

std::shared_ptr<platform::Label> label(platform::View& parent, platform::Font font, Color color)
{
    auto l = platform::Label::make();
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(Color::clear());
    parent.addSubview(l);
    return l;
}

// Uses the label's own font, so the font has to be set first. A label without text is measured as
// an empty string.
Size measured(const std::shared_ptr<platform::Label>& l, Size within)
{
    return platform::sizeWithFont(l->text().value_or(""), l->font(), within);
}

} // namespace

// Paints the whole bounds whatever rectangle is asked for. The start and end points share midY, so
// the colour changes along x alone.
void QKIMCommentTextCellBGView::drawRect(platform::Canvas& canvas, const Rect&)
{
    const Rect b = bounds();
    // The clip below would stay on the canvas for later drawing without this save and its restore.
    canvas.save();
    canvas.clipToRect(b);
    canvas.drawLinearGradient(platform::Gradient::make({Color::fromRGB(0x3DB136), Color::fromRGB(0x69CC61)}),
        {b.minX(), b.midY()}, {b.maxX(), b.midY()});
    canvas.restore();
}

QKIMCommentTextCell::QKIMCommentTextCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    bg_ = QKIMCommentTextCellBGView::make();
    contentView()->addSubview(bg_);
    title_ = label(*contentView(), platform::Font::boldSystemFont(20), Color::white());
    detail_ = label(*contentView(), platform::Font::boldSystemFont(14), Color::white());
    detail_->setNumberOfLines(0);
}

// Needs neither argument: the height depends on the screen, not on how long the texts are.
double QKIMCommentTextCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
{
    return tallScreen() ? 150 : 102;
}

void QKIMCommentTextCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<QKIMCommentTextItem>(item_);
    if (!item) return;
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    title_->setText(item->title);
    detail_->setText(item->subTitle);
    setNeedsLayout();
}

void QKIMCommentTextCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const Rect b = bounds();
    // The 40 points taken off leave the 15-point left margin and 25 points on the right.
    const Size title = measured(title_, {b.size.width - 40, 50});
    title_->setFrame(Rect::make(15, tallScreen() ? 48 : 20, title.width, title.height));
    // The detail wraps within the measured width of the title, so the title has to be measured
    // first. With a title 180 points wide, the detail breaks its lines at 180 as well.
    const Size detail
        = platform::sizeWithFont(detail_->text().value_or(""), detail_->font(), {title.width, 120});
    detail_->setFrame(Rect::make(15, title_->frame().maxY() + 15, detail.width, detail.height));
    // Stops two points short of the row's bottom, which leaves a thin strip between the gradient
    // and the next row.
    bg_->setFrame(Rect::make(0, 0, b.size.width, b.size.height - 2));
}

QKIMCommentRadioButtonCell::QKIMCommentRadioButtonCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    bg_ = platform::View::make();
    contentView()->addSubview(bg_);
    radio_ = platform::ImageView::make();
    bg_->addSubview(radio_);
    title_ = label(*bg_, platform::Font::systemFont(15), Color::fromRGB(0x333333));
    detail_ = label(*bg_, platform::Font::systemFont(15), Color::fromRGB(0x333333));
    detail_->setNumberOfLines(0);
}

// Works out the height from the detail text alone, with the same 15-point font the constructor
// gives the label. The 8 is the gap above the panel in layoutSubviews and the 24 is padding inside
// it: a text 18 points high gives a row of 50 and a panel of 42. An object of another type is
// measured as empty text.
double QKIMCommentRadioButtonCell::tableView(
    platform::TableView&, const std::shared_ptr<platform::Object>& object)
{
    auto item = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(object);
    const std::string text = item ? item->subTitle : std::string();
    return platform::sizeWithFont(text, platform::Font::systemFont(15), {200, 50}).height + 24 + 8;
}

void QKIMCommentRadioButtonCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(item_);
    if (!item) return;
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    title_->setText(item->title);
    detail_->setText(item->subTitle);
    bg_->setBackgroundColor(Color::clear());
    setNeedsLayout();
}

// The selected flag is read here and not in setObject, so a row whose item is switched on or off
// shows it at its next layout pass.
void QKIMCommentRadioButtonCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(item_);
    if (!item) return;
    const bool on = item->selected;
    const Color green = Color::fromRGB(0x4BC745), grey = Color::fromRGB(0xB2B2B2);
    radio_->setImage(QKImage(on ? "bundle://im_radio_checked.png" : "bundle://im_radio_uncheck.png"));
    title_->setTextColor(on ? green : grey);
    detail_->setTextColor(on ? Color::fromRGB(0x333333) : grey);
    const Rect b = bounds();
    // Implicit layer animations are turned off so that the border takes its new colour at once
    // instead of fading.
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    bg_->layer()->setBorderWidth(QKIMUtils::minimumPixelHeight());
    bg_->layer()->setCornerRadius(6);
    bg_->layer()->setBorderColor(on ? green : grey);
    platform::Transaction::commit();
    // The panel starts 8 points down and reaches the row's bottom, so the gap between neighbouring
    // options comes from the lower row.
    bg_->setFrame(Rect::make(10, 8, b.size.width - 20, b.size.height - 8));
    const Size panel = bg_->bounds().size;
    radio_->setFrame(Rect::make(10, (panel.height - 17) / 2, 17, 17));
    const Size title = measured(title_, {100, 50});
    const double titleX = 10 + 17 + 5;
    // Of the title's measure just the height is used. Its column is fixed at 50 points, so details
    // line up at x = 32 + 50 + 5 = 87 in the panel.
    title_->setFrame(Rect::make(titleX, (panel.height - title.height) / 2, 50, title.height));
    // On a 320-point row the panel is 300 wide and the detail may take 300 - 32 - 50 - 15 = 203
    // points, close to the 200 that the height function assumes. Changing one of the two widths
    // can make the text wrap differently from the row's height.
    const Size detail = measured(detail_, {panel.width - titleX - 50 - 15, 100});
    detail_->setFrame(
        Rect::make(titleX + 50 + 5, (panel.height - detail.height) / 2, detail.width, detail.height));
}

QKIMCommentSubmitButtonCell::QKIMCommentSubmitButtonCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    submit_ = platform::Button::make(Rect::make(0, 0, 280, 44));
    submit_->setTitleColor(Color::white(), platform::ControlStateNormal);
    submit_->titleLabel()->setFont(platform::Font::systemFont(17));
    // The handler looks at onSubmit when the tap comes, so the callback can be set or replaced
    // after construction, and an empty one is skipped.
    submit_->addTarget(
        [this](platform::Control&) {
            if (onSubmit) onSubmit();
        },
        platform::ControlEventTouchUpInside, this);
    contentView()->addSubview(submit_);
}

void QKIMCommentSubmitButtonCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<QKIMCommentSubmitButtonItem>(item_);
    if (!item) return;
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    submit_->setTitle(item->text, platform::ControlStateNormal);
    // One pixel of plain colour is enough, as the button stretches its background image over its
    // bounds.
    submit_->setBackgroundImage(QKCoreUtil::imageWithColor(Color::fromRGB(0x4BC745), Rect::make(0, 0, 1, 1)),
        platform::ControlStateNormal);
}

void QKIMCommentSubmitButtonCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const Rect b = bounds();
    // Keeps the size given in the constructor and changes the origin alone. In a row of 320 by 100
    // points the 280 by 44 button goes to x = 20, y = 56.
    Rect button = submit_->frame();
    button.origin = {(b.size.width - button.size.width) / 2, b.size.height - button.size.height};
    submit_->setFrame(button);
}
