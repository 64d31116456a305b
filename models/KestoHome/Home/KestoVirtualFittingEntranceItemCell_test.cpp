/*
 * Checks the entrance row on a 375-point screen: its scaled height, that its view is built once,
 * and what the picture shows for a banner without an address.
 */
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItemCell.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoVirtualFittingEntranceItemCellTest : public KestoTest { };

TEST_F(KestoVirtualFittingEntranceItemCellTest, ThePictureAcrossTheScreenAndItsDefault)
{
    auto table = TableView::make(Rect::make(0, 0, 375, 667));
    // 88 * 375 / 320 is 103.125, which a double holds exactly. The null row is fine because the
    // height does not depend on it.
    EXPECT_DOUBLE_EQ(KestoVirtualFittingEntranceItemCell::tableView(*table, nullptr), 103.125);
    auto cell = makeShared<KestoVirtualFittingEntranceItemCell>();
    ASSERT_TRUE(cell->fittingView());
    // The constructor has already built the view, so this second call must add nothing; the count
    // below would otherwise be 2.
    cell->resetItemView();
    int views = 0;
    for (const auto& sub : cell->contentView()->subviews())
        views += std::dynamic_pointer_cast<KestoVirtualFittingEntranceItemView>(sub) != nullptr;
    EXPECT_EQ(views, 1) << "the view is built once";
    auto entrance = std::make_shared<KestoVirtualFittingEntranceItem>();
    // The banner is left blank, so its picture address is unset and the default image has to stand
    // in.
    entrance->dealVo = std::make_shared<KestoBannerVo>();
    cell->setObject(entrance);
    auto picture = cell->fittingView()->topicImg();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame().size.width, 375);
    EXPECT_EQ(picture->defaultImage(), QKURLCache::sharedCache()->imageForURL("bundle://lottery_entrance@2x.png"))
        << "shown until the picture loads, and in its place when there is none";
    EXPECT_FALSE(picture->urlPath());
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::Blue);
}

} // namespace
