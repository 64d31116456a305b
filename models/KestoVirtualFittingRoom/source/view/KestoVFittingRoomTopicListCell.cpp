/*
 * Shows up to two topics side by side in a table row. The constructor makes both tiles hidden;
 * setObject() shows one for each topic, tags its mask button and has reseTopicListView() copy the
 * topic's fields and set the dot. Reuse and layout are passed on to the tiles, which clear and
 * size themselves. The row height comes from the static tableView(), apart from any cell.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListItem.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListView.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kNarrowRowHeight = 182;
constexpr double kRowHeight = 183.5;
constexpr double kGap = 5;

} // namespace

KestoVFittingRoomTopicListCell::KestoVFittingRoomTopicListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // The tiles as drawn for a 320-point row; their content scales on wider screens.
    const double width = screenBounds().size.width;
    // Three gaps of 5 leave 305 of 320, so a tile is 152.5 wide; its height is 182 - 5 = 177.
    const double tileWidth = (320 - 3 * kGap) / 2;
    const double tileHeight = kNarrowRowHeight - kGap;
    for (int k = 0; k < 2; ++k) {
        // Only the position follows the real screen width: the second tile starts at 162.5 on a
        // 320 screen and at 190 on a 375 one. The size stays that of the 320 row, because the tile
        // scales its content itself and would otherwise scale it twice.
        auto tile = KestoVFittingRoomTopicListView::make(
            Rect::make(kGap + k * (width / 2 - kGap / 2), kGap, tileWidth, tileHeight));
        tile->setHidden(true);
        contentView()->addSubview(tile);
        itemViews_.push_back(tile);
    }
}

double KestoVFittingRoomTopicListCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    const double width = screenBounds().size.width;
    if (width == 375) return QKGetIphone6HeightByScaleWidth320Height(kRowHeight);
    if (width == 414) return QKGetIphone6PlusHeightByScaleWidth320Height(kRowHeight);
    return kNarrowRowHeight;
}

void KestoVFittingRoomTopicListCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    // Hidden first, so that a row with one topic, or an object of another type, leaves no tile
    // showing from the cell's last use.
    for (const auto& tile : itemViews_)
        tile->setHidden(true);
    auto row = std::dynamic_pointer_cast<KestoVFittingRoomTopicListItem>(object);
    if (!row) return;
    // Bounded by both lists: topics beyond the number of tiles are left out.
    for (std::size_t k = 0; k < row->items.size() && k < itemViews_.size(); ++k) {
        auto& tile = *itemViews_[k];
        const auto& topic = row->items[k];
        // Tags run on from the row's sortId: a row with sortId 4 tags its tiles 4 and 5.
        if (auto mask = tile.maskButton()) mask->setTag(row->sortId + static_cast<std::int32_t>(k));
        if (auto picture = tile.topicImage()) {
            picture->setDefaultImage(
                QKURLCache::sharedCache()->imageForURL(KestoVFittingRoomTopicListView::defaultPicture));
            picture->setUrlPath(topic->urlOfTopicImage);
        }
        tile.setHidden(false);
        // Shares the topic record itself, while reseTopicListView() copies its fields into the
        // tile.
        tile.userData = topic;
        reseTopicListView(tile, topic);
        tile.setBackgroundColor(Color::fromRGB(0xF5F5F5));
    }
}

void KestoVFittingRoomTopicListCell::reseTopicListView(
    KestoVFittingRoomTopicListView& tile, const std::shared_ptr<KestoVFittingRoomTopicListVo>& topic)
{
    // A null topic leaves the tile's fields, picture and dot as they were.
    if (!topic) return;
    tile.topicId = topic->topicId;
    tile.topicName = topic->topicName;
    tile.urlOfTopicImage = topic->urlOfTopicImage;
    tile.unlock_info = topic->unlock_info;
    tile.unlock_share_info = topic->unlock_share_info;
    tile.upload_share_info = topic->upload_share_info;
    tile.urlOfWeiXin_Pic = topic->urlOfWeiXin_Pic;
    tile.is_today = topic->is_today;
    auto dot = tile.haveNewImage();
    if (dot) dot->setHidden(true);
    if (auto name = tile.topicNameLabel()) name->setText(topic->topicName);
    if (auto picture = tile.topicImage()) picture->setUrlPath(topic->urlOfTopicImage);
    const bool show = KestoVFittingRoomDataManager::shareInstance().topicListShouldShowRedDot(*topic);
    if (dot) dot->setHidden(!show);
}

void KestoVFittingRoomTopicListCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    for (const auto& tile : itemViews_)
        tile->prepareForReuse();
}

void KestoVFittingRoomTopicListCell::layoutSubviews()
{
    // The row's own layout sizes its content view to the row, where the tiles are touched.
    KestoBaseCell::layoutSubviews();
    for (const auto& tile : itemViews_)
        tile->layoutSubviews();
}
