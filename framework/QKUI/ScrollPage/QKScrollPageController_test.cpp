#include "framework/QKUI/ScrollPage/QKScrollPageController.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;
using Pixel = Image::Pixel;

namespace {

struct Page : ViewController, QKScrollPageControllerDelegate {
    using ViewController::ViewController;
    int index_ = -1;
    std::shared_ptr<Object> object;
    int filled = 0;
    int reused = 0;
    int appearing = 0;
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<Object>& o) override
    {
        object = o;
        ++filled;
    }
    void prepareForReuse() override { ++reused; }
    bool answersGetObject() const override { return true; }
    std::shared_ptr<Object> getObject() const override { return object; }
    void viewDidLoad() override { view()->setBackgroundColor(Color::white()); }
    void viewWillAppear(bool animated) override
    {
        ViewController::viewWillAppear(animated);
        ++appearing;
    }
};

// Pages of one class, parked and reused by its name; the strip follows the shown page.
struct Tabs : QKScrollPageController {
    using QKScrollPageController::QKScrollPageController;
    std::vector<unsigned> asked;
    std::vector<int> shown;
    std::set<Page*> made;
    std::optional<std::string> getIdentifierByIndex(unsigned) override { return getNameFromClass<Page>(); }
    QKScrollPage pageForRowAtIndex(unsigned index) override
    {
        asked.push_back(index);
        auto page
            = std::static_pointer_cast<Page>(dequeueReusablePageWithIdentifier(getNameFromClass<Page>()));
        if (!page) {
            page = makeShared<Page>();
            made.insert(page.get());
            addChildViewController(page);
        }
        page->setIndex(int(index));
        return page;
    }
    void didShowPage(const QKScrollPage& page) override
    {
        int index = std::static_pointer_cast<Page>(page)->index();
        shown.push_back(index);
        if (auto bar = scrollPageTopBar())
            bar->selectRowAtIndexPath(IndexPath {0, index}, true, TableViewScrollPosition::Middle);
    }
};

QKItems titles(int n)
{
    QKItems out;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_shared<QKScrollPageTopBarItem>();
        item->text = "标题" + std::to_string(i);
        out.push_back(item);
    }
    return out;
}

class ScrollPageTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tabs = makeShared<Tabs>();
        show(tabs);
        items = titles(6);
        tabs->setItems(items);
    }
    std::shared_ptr<Page> pageAt(int index)
    {
        return std::static_pointer_cast<Page>(tabs->getDisplayingPageForIndex(unsigned(index)));
    }
    double width() { return tabs->pagingScrollView()->bounds().size.width; }
    // A swipe let go while the finger still moves: the paging view goes a page on.
    void flick(Point from, double distance)
    {
        dragHorizontally(from, distance, false);
        window->sendTouch(TouchPhase::Ended, {from.x + distance, from.y});
    }
    void settle(double seconds = 2)
    {
        for (int i = 0; i < int(seconds * 60); ++i)
            clock.advance(1.0 / 60);
    }

    std::shared_ptr<Tabs> tabs;
    QKItems items;
};

TEST_F(ScrollPageTest, GeometryAndTheFirstPage)
{
    auto bar = tabs->scrollPageTopBar();
    auto paging = tabs->pagingScrollView();
    ASSERT_TRUE(bar && paging);
    double w = tabs->view()->frame().size.width;
    EXPECT_EQ(bar->frame(), Rect::make(0, 20, w, 40));
    // The strip is a table on its side: its rows run along its bounds' height.
    EXPECT_NEAR(bar->bounds().size.width, 40, 1e-9);
    EXPECT_NEAR(bar->bounds().size.height, w, 1e-9);
    EXPECT_EQ(paging->frame(), Rect::make(0, 60, w, tabs->view()->frame().size.height - 60));
    EXPECT_EQ(paging->contentSize(), (Size {6 * w, paging->bounds().size.height}));
    EXPECT_EQ(tabs->frameForPageAtIndex(2), Rect::make(2 * w, 0, w, paging->bounds().size.height));
    EXPECT_EQ(tabs->asked, (std::vector<unsigned> {0}));
    ASSERT_TRUE(pageAt(0));
    EXPECT_EQ(pageAt(0)->object, items[0]);
    EXPECT_EQ(tabs->shown, (std::vector<int> {0}));
    EXPECT_EQ(bar->numberOfRowsInSection(0), 6);
    EXPECT_EQ(bar->rectForRowAtIndexPath({0, 1}).size.height, 60); // the base column width
    EXPECT_TRUE(QKScrollPageController::getNameFromClass<Page>().find("Page") != std::string::npos);
}

TEST_F(ScrollPageTest, SwipesTileTwoPagesAndParkTheRest)
{
    double w = width();
    // Mid-swipe both pages are in view.
    dragHorizontally({200, 300}, -100, false);
    EXPECT_EQ(tabs->visiblePages().size(), 2u);
    ASSERT_TRUE(pageAt(1));
    EXPECT_EQ(pageAt(1)->object, items[1]);
    EXPECT_EQ(pageAt(1)->view()->frame().origin.x, w);
    window->sendTouch(TouchPhase::Ended, {100, 300});
    settle();
    EXPECT_EQ(tabs->pagingScrollView()->contentOffset().x, w);
    EXPECT_EQ(tabs->visiblePages().size(), 1u);
    EXPECT_EQ(tabs->recycledPages().size(), 1u);
    EXPECT_EQ(tabs->selectedPage(), 1);
    EXPECT_EQ(tabs->shown.back(), 1);
    EXPECT_EQ(tabs->scrollPageTopBar()->indexPathForSelectedRow(), (IndexPath {0, 1}));
    // Swiping on and back never keeps more than two pages in view and one parked.
    for (int i = 0; i < 3; ++i) {
        flick({250, 300}, -120);
        settle();
    }
    flick({50, 300}, 120);
    settle();
    EXPECT_EQ(tabs->selectedPage(), 3);
    EXPECT_LE(tabs->made.size(), 2u);
    EXPECT_EQ(pageAt(3)->object, items[3]);
    EXPECT_EQ(tabs->pagingScrollView()->subviews().size(), 1u);
}

TEST_F(ScrollPageTest, TitleTapsSlideOneSlotAndJumpWithoutTheMiddlePages)
{
    double w = width();
    tabs->asked.clear();
    ASSERT_TRUE(touch::tapRow(*tabs->scrollPageTopBar(), IndexPath::make(3, 0)));
    // Only the target is asked for; it waits in the next slot while the slide runs.
    EXPECT_EQ(tabs->asked, (std::vector<unsigned> {3}));
    EXPECT_EQ(tabs->pageGap(), 3);
    ASSERT_TRUE(pageAt(3));
    EXPECT_EQ(pageAt(3)->view()->frame().origin.x, w);
    EXPECT_EQ(pageAt(3)->object, items[3]);
    // Told it appears, as a tiled page is (the points list builds its balance line then).
    EXPECT_EQ(pageAt(3)->appearing, 1);
    settle();
    EXPECT_EQ(pageAt(3)->appearing, 1);
    EXPECT_EQ(tabs->pageGap(), 0);
    EXPECT_EQ(tabs->pagingScrollView()->contentOffset().x, 3 * w);
    EXPECT_EQ(pageAt(3)->view()->frame().origin.x, 3 * w);
    EXPECT_EQ(tabs->visiblePages().size(), 1u);
    EXPECT_EQ(tabs->shown.back(), 3);
    EXPECT_EQ(tabs->asked, (std::vector<unsigned> {3}));

    // The neighbour: a plain animated slide; the page parked by the jump comes back for it
    // and is filled because its index is the tapped one.
    tabs->asked.clear();
    ASSERT_TRUE(touch::tapRow(*tabs->scrollPageTopBar(), IndexPath::make(4, 0)));
    settle();
    EXPECT_TRUE(tabs->asked.empty());
    EXPECT_EQ(tabs->made.size(), 2u);
    ASSERT_TRUE(pageAt(4));
    EXPECT_EQ(pageAt(4)->object, items[4]);
    EXPECT_EQ(tabs->pagingScrollView()->contentOffset().x, 4 * w);
    EXPECT_EQ(tabs->clickedPage(), -1);

    // The current title: nothing is made; clickedPage waits.
    tabs->asked.clear();
    ASSERT_TRUE(touch::tapRow(*tabs->scrollPageTopBar(), IndexPath::make(4, 0)));
    settle();
    EXPECT_TRUE(tabs->asked.empty());
    EXPECT_EQ(tabs->clickedPage(), 4);
}

TEST_F(ScrollPageTest, EdgeDragsEmptyListsAndShorterLists)
{
    auto paging = tabs->pagingScrollView();
    EXPECT_TRUE(paging->panShouldBegin(5)); // towards the right on page 0
    tabs->setEnableDragToRight(false);
    EXPECT_FALSE(paging->panShouldBegin(5));
    EXPECT_TRUE(paging->panShouldBegin(-5));
    tabs->toPage(5);
    EXPECT_FALSE(paging->panShouldBegin(-5)); // towards the left on the last page
    EXPECT_TRUE(paging->panShouldBegin(5));

    tabs->setItems({});
    EXPECT_TRUE(paging->subviews().empty());
    tabs->tilePages();
    tabs->toPageWithAnimate(2, false);
    EXPECT_TRUE(paging->subviews().empty());

    // A list as long as the remembered page goes to page 0.
    tabs->setSelectedPage(3);
    tabs->setItems(titles(3));
    EXPECT_EQ(tabs->selectedPage(), 0);
    EXPECT_EQ(paging->contentOffset().x, 0);
}

TEST_F(ScrollPageTest, RendersTheStripOverThePage)
{
    auto image = renderWindow(*window, 1);
    keepRender("qkui-scroll-page.png", image);
    ASSERT_TRUE(image);
    // The page's white fills the paging view below the 60-point strip.
    EXPECT_EQ(image->pixel(100, 200), (Pixel {255, 255, 255, 255}));
}

} // namespace
