/*
 * Builds the entrance row as a cell holding one view, which in turn holds one picture. The
 * subviews are made once, with the cell, and setObject only swaps the picture's address when a row
 * is assigned. Row height and picture height come from the same scaled design height, so they
 * agree on any screen width.
 */
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItemCell.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "platform/device/Screen.h"

using namespace platform;

std::shared_ptr<KestoVirtualFittingEntranceItemView> KestoVirtualFittingEntranceItemView::make(
    const Rect& frame)
{
    // The constructor sets only the background, so a view made without this function has no
    // picture until addCustomView is called.
    auto view = makeShared<KestoVirtualFittingEntranceItemView>(frame);
    view->addCustomView();
    return view;
}

KestoVirtualFittingEntranceItemView::KestoVirtualFittingEntranceItemView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::white());
}

void KestoVirtualFittingEntranceItemView::addCustomView()
{
    if (topicImg()) return;
    // The nib: the picture over the whole view, 88 points high on the 320-point design.
    auto picture = QKImageView::make(Rect::make(0, 0, screenBounds().size.width,
        KestoHomeScaledLength(KestoVirtualFittingEntranceItemCell::designHeight)));
    addSubview(picture);
    topicImg_ = picture;
}

KestoVirtualFittingEntranceItemCell::KestoVirtualFittingEntranceItemCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    resetItemView();
}

// The height depends on the screen alone; the table and the row object are ignored, so either may
// be missing.
double KestoVirtualFittingEntranceItemCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    return KestoHomeScaledLength(designHeight);
}

void KestoVirtualFittingEntranceItemCell::resetItemView()
{
    if (fittingView()) return;
    // The 40 is a starting height only; layoutSubviews stretches the view to the content view once
    // a row is set.
    auto view = KestoVirtualFittingEntranceItemView::make(Rect::make(0, 0, screenBounds().size.width, 40));
    contentView()->addSubview(view);
    fittingView_ = view;
}

void KestoVirtualFittingEntranceItemCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto row = std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(item_);
    auto view = fittingView();
    // An object of another type leaves the former picture and style untouched.
    if (!row || !view) return;
    if (auto picture = view->topicImg()) {
        picture->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://lottery_entrance@2x.png"));
        // A row without a banner clears the address, so a reused cell does not keep the previous
        // row's picture.
        picture->setUrlPath(row->dealVo ? row->dealVo->imageBigUrl : std::nullopt);
    }
    setSelectionStyle(TableViewCellSelectionStyle::Blue);
    setNeedsLayout();
}

void KestoVirtualFittingEntranceItemCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    if (auto view = fittingView(); view && item_) {
        Rect f = view->frame();
        f.size.height = contentView()->bounds().size.height;
        view->setFrame(f);
    }
}
