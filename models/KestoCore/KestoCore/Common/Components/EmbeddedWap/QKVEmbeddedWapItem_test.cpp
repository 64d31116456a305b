/*
 * Checks how the item turns page sizes into row heights, first by calling measure with made-up
 * sizes and then by letting a real web view render a fragment. The fixture makes a new item for
 * each test and records the heights its observer receives. The last test also passes the item
 * through the cell's height calculation and layout.
 */
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapCell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class QKVEmbeddedWapItemTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        KESTO_NEED_DISPLAY(WebView::isAvailable(), "embedded row tests need an X server");
        item = QKVEmbeddedWapItem::make();
        item->addHeightObserver(this, [this](std::int64_t height) { heights.push_back(height); });
    }
    // Pins the view's width, which otherwise depends on the screen, so that the scaled heights can
    // be written as constants.
    void resize(double width)
    {
        Rect frame = item->webView()->frame();
        frame.size.width = width;
        item->webView()->setFrame(frame);
    }
    std::shared_ptr<QKVEmbeddedWapItem> item;
    std::vector<std::int64_t> heights;
};

TEST_F(QKVEmbeddedWapItemTest, GrowsOnceToThePageScaledToTheView)
{
    EXPECT_EQ(item->height(), 1);
    EXPECT_TRUE(item->refreshFlag());
    resize(280);
    item->measure(320, 1000);
    EXPECT_EQ(item->height(), 875);
    EXPECT_EQ(item->webView()->frame().size.height, 875);
    EXPECT_FALSE(item->refreshFlag());
    // The first growth cleared refreshFlag, so this taller page neither changes the height nor
    // reaches the observer.
    item->measure(320, 5000); // never again
    EXPECT_EQ(heights, (std::vector<std::int64_t> {875}));
}

TEST_F(QKVEmbeddedWapItemTest, ThreePointsGrowTwoDoNotAndAPageWithoutWidthKeepsTheRow)
{
    // At a view width of 280, a page 280 wide is not scaled, so its height is compared directly
    // with the initial 1. The no-data row keeps its 100; scaling would have made it 87.
    struct Case {
        std::string html;
        std::int64_t width, height, expected;
    } cases[] = {
        {"x", 280, 4, 4}, // 3 over the height of 1
        {"x", 280, 3, 1}, // 2 over
        {"x", 0, 900, 1}, // a page that reports no width keeps the row
        {QKVEmbeddedWapItem::noDataText, 320, 100, 100}, // no scaling
    };
    for (const auto& c : cases) {
        // Each case needs a new item, since a row that has grown would ignore the next
        // measurement.
        item = QKVEmbeddedWapItem::make();
        resize(280);
        item->setHtmlText(c.html);
        item->measure(c.width, c.height);
        EXPECT_EQ(item->height(), c.expected) << c.html << " " << c.width << "x" << c.height;
    }
    EXPECT_FALSE(item->webView()->scalesPageToFit()); // the no-data row
}

TEST_F(QKVEmbeddedWapItemTest, MeasuresTheRenderedFragmentAndTheCellFollows)
{
    item->setHtmlText("<div style='width:100%;height:600px'>图文详情</div>");
    // Loading and measuring finish later, through callbacks, so the test waits for the first
    // growth.
    ASSERT_TRUE(waitUntil([&] { return item->height() > 1; }));
    EXPECT_GT(item->height(), 500);
    auto table = TableView::make(Rect::make(0, 0, 320, 480));
    EXPECT_EQ(QKVEmbeddedWapCell::tableView(*table, item), static_cast<double>(item->height()) + 44);
    // Without an item there is just the title's 44.
    EXPECT_EQ(QKVEmbeddedWapCell::tableView(*table, nullptr), 44);

    item->setTitle("商品图文详情:");
    auto cell = makeShared<QKVEmbeddedWapCell>();
    cell->setFrame(Rect::make(0, 0, 375, 100));
    cell->setObject(item);
    EXPECT_EQ(cell->tmpWebView(), item->webView());
    EXPECT_EQ(cell->titleLabel()->text().value_or(""), "商品图文详情:");
    cell->layoutSubviews();
    EXPECT_EQ(cell->infoWebView()->frame().size.height, static_cast<double>(item->height()));
    EXPECT_EQ(cell->customContent()->frame().size.height, 44 + static_cast<double>(item->height()));
    // The key is the same pointer that SetUp registered the observer with.
    item->removeHeightObserver(this);
}

} // namespace
