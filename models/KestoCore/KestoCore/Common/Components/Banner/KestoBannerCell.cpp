/*
 * Builds a table row around one carousel and hands it the banners of the row's item. The
 * constructor creates the carousel at screen width, layoutSubviews later stretches it to the
 * cell's bounds, and setObject passes on the list while trying to keep the visible page.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"
#include "platform/device/Screen.h"

std::shared_ptr<KestoBannerCell> KestoBannerCell::make(std::string reuseIdentifier)
{
    return platform::makeShared<KestoBannerCell>(std::move(reuseIdentifier));
}

KestoBannerCell::KestoBannerCell(MakeKey key, std::string reuseIdentifier)
    : KestoBaseCell(key, platform::TableViewCellStyle::Value1, std::move(reuseIdentifier))
{
    auto carousel = KestoBannerView::make(platform::Rect::make(
        frame().origin.x, frame().origin.y, platform::screen().width, bannerCellHeight()));
    contentView()->addSubview(carousel);
    // Held weakly: the content view's subview list keeps the carousel alive.
    bannerView_ = carousel;
}

double KestoBannerCell::bannerCellHeight()
{
    if (QKIsIPhone6()) return 146;
    if (QKIsIPhone6Plus()) return 146 * 1.104;
    return 122;
}

void KestoBannerCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoBannerItem>(object);
    auto carousel = bannerView();
    if (!item || !carousel) return;
    // Page and count are read first because setBannerArray replaces the list and goes back to page
    // 0.
    const int page = carousel->currentPage();
    const std::size_t count = carousel->bannerArray().size();
    carousel->setBannerArray(item->bannerArray);
    // Only the counts are compared, not the banners: on page 1 of 3, another list of 3 returns to
    // page 1, while a list of 2 stays on page 0.
    if (item->bannerArray.size() == count && page > 0) {
        carousel->setCurrentPage(page);
        carousel->reloadData();
    }
}

void KestoBannerCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    if (auto carousel = bannerView()) carousel->setFrame(bounds());
}
