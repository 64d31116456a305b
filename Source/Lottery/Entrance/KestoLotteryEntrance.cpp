/*
 * Shows one picture in a table row, with a bundled image as the default. The cell builds its item
 * view once, the view builds its picture once, and setObject then changes only what that picture
 * shows. Row height and picture height both come from scaled(88), so they agree on each screen.
 * The superviews own the views; cell and item view keep weak references.
 */
#include "Source/Lottery/Entrance/KestoLotteryEntrance.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/device/Screen.h"

using namespace platform;

namespace {

// Scales by width from a 320-point design: 88 becomes 103.125 at 375 points and 113.85 at 414.
// Other screens keep the value unchanged.
double scaled(double value)
{
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(static_cast<float>(value));
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(static_cast<float>(value));
    return value;
}

} // namespace

std::shared_ptr<KestoLotteryEntranceItemView> KestoLotteryEntranceItemView::make(const Rect& frame)
{
    return makeShared<KestoLotteryEntranceItemView>(frame);
}

KestoLotteryEntranceItemView::KestoLotteryEntranceItemView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::white());
    addCustomView();
}

void KestoLotteryEntranceItemView::addCustomView()
{
    pictureHeight_ = scaled(88);
    auto picture = QKImageView::make(Rect::make(0, 0, screenBounds().size.width, pictureHeight_));
    addSubview(picture);
    topicImg_ = picture;
}

// The width follows the view, while the height stays at the scaled value whatever the view's own
// height.
void KestoLotteryEntranceItemView::layoutSubviews()
{
    View::layoutSubviews();
    if (auto picture = topicImg()) picture->setFrame(Rect::make(0, 0, bounds().size.width, pictureHeight_));
}

KestoLotteryEntranceItemCell::KestoLotteryEntranceItemCell(
    MakeKey key, TableViewCellStyle, std::string reuseIdentifier)
    : KestoBaseCell(key, TableViewCellStyle::Value1, std::move(reuseIdentifier))
{
    resetItemView();
}

double KestoLotteryEntranceItemCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    return scaled(88);
}

// A repeated call keeps the existing view. The height of 40 lasts only until layoutSubviews fits
// the view to the content view.
void KestoLotteryEntranceItemCell::resetItemView()
{
    if (itemView()) return;
    auto view = KestoLotteryEntranceItemView::make(Rect::make(0, 0, screenBounds().size.width, 40));
    contentView()->addSubview(view);
    itemView_ = view;
}

void KestoLotteryEntranceItemCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoLotteryEntranceItem>(object);
    if (!item) return;
    if (auto view = itemView())
        if (auto picture = view->topicImg()) {
            picture->setDefaultImage(
                QKURLCache::sharedCache()->imageForURL("bundle://lottery_entrance@2x.png"));
            // Without a banner the address is cleared, so a reused cell does not keep the previous
            // row's address.
            picture->setUrlPath(item->dealVo ? item->dealVo->imageBigUrl : std::nullopt);
        }
    setSelectionStyle(TableViewCellSelectionStyle::Blue);
}

void KestoLotteryEntranceItemCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    if (!item_) return;
    if (auto view = itemView()) {
        view->setFrame(
            Rect::make(0, 0, contentView()->bounds().size.width, contentView()->bounds().size.height));
        // Called directly so the picture gets the new width in the same pass.
        view->layoutSubviews();
    }
}
