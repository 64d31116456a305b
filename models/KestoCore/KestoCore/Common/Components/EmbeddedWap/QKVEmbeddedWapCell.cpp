/*
 * Shows an item's web view in a table cell under a title bar. The constructor builds the fixed
 * views, setObject moves the item's own web view into the container, and layoutSubviews sizes
 * everything from the item's height. The row height reported to the table is the same sum of title
 * and item height that the layout fills.
 */
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Color.h"

using namespace platform;

QKVEmbeddedWapCell::QKVEmbeddedWapCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The nib's layout: a title area above the container of the web view.
    const double width = screenBounds().size.width;
    customContent_ = View::make(Rect::make(0, 0, width, titleHeight + 1));
    auto titleView = View::make(Rect::make(0, 0, width, titleHeight));
    auto titleLabel = Label::make(Rect::make(10, 0, width - 20, titleHeight));
    titleLabel->setFont(Font::systemFont(14));
    titleLabel->setTextColor(Color {0.4, 0.4, 0.4, 1});
    titleView->addSubview(titleLabel);
    // The container starts one point high; layoutSubviews gives it the real height once there is
    // an item.
    auto info = View::make(Rect::make(0, titleHeight, width, 1));
    customContent_->addSubview(titleView);
    customContent_->addSubview(info);
    titleView_ = titleView;
    titleLabel_ = titleLabel;
    infoWebView_ = info;
    addSubview(customContent_);
    // Disabling interaction here also keeps touches from the subviews, so the web view is display
    // only.
    setUserInteractionEnabled(false);
}

double QKVEmbeddedWapCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(object);
    // An object of another type counts as height 0, leaving a row as tall as the title.
    return static_cast<double>(item ? item->height() : 0) + titleHeight;
}

void QKVEmbeddedWapCell::setObject(std::shared_ptr<Object> object)
{
    // Setting the same object again returns early, so its web view is not taken out and put back.
    if (object == item_) return;
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(object);
    auto info = infoWebView();
    if (!item || !info) return;
    // Loops over a copy, since removing a subview changes the list being walked.
    for (const auto& subview : std::vector<std::shared_ptr<View>>(info->subviews()))
        subview->removeFromSuperview();
    const auto& webView = item->webView();
    Rect frame = webView->frame();
    // Only the width is adapted here; layoutSubviews later sets the whole frame from the item's
    // height.
    frame.size.width = bounds().size.width - 20;
    webView->setFrame(frame);
    tmpWebView_ = webView;
    info->addSubview(webView);
    webView->setBackgroundColor(Color::clear());
    if (!item->title().empty())
        if (auto label = titleLabel()) label->setText(item->title());
}

void QKVEmbeddedWapCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(item_);
    auto info = infoWebView();
    if (!item || !info) return;
    const double screenWidth = screenBounds().size.width;
    // The margin is the total for both sides, halved below by centring: a 375-point screen with
    // margin 12 gives width 363 and x = 6.
    const double w = screenWidth - ((QKIsIPhone6() || QKIsIPhone6Plus()) ? 12 : 15);
    const double height = static_cast<double>(item->height());
    info->setFrame(Rect::make((screenWidth - w) / 2, info->frame().origin.y, w, height));
    // The web view lies inside the container, so its origin is 0, 0 rather than the container's
    // position.
    if (auto web = tmpWebView()) web->setFrame(Rect::make(0, 0, w, height));
    Rect content = customContent_->frame();
    // Must follow the container's resize above, whose new height it adds to the title's.
    content.size.height = (titleView() ? titleView()->frame().size.height : 0) + info->frame().size.height;
    customContent_->setFrame(content);
}
