/*
 * Builds the two-tab favourites page and supplies its child lists. viewDidLoad makes one tagged
 * item per tab, and the tag found at an index picks the storyboard identifier of the matching
 * list. Pages are reused by that identifier, or created and attached as children, and each one
 * that takes an index is given it so that didShowPage can move the bar's selection there. The list
 * scenes have to be registered before a page is asked for.
 */
#include "Source/Personal/Favorite/KestoPersonalFavoriteScrollPageVCL.h"

#include "Source/Personal/Favorite/KestoPersonalFavoriteShopVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteVCL.h"
#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"
#include "platform/device/Screen.h"
#include "platform/ui/Storyboard.h"

double KestoPersonalFavoriteScrollPageTopBarCell::pageTopBar(
    QKScrollPageTopBar&, const std::shared_ptr<platform::Object>&)
{
    // A screen 375 points wide gives 187.5 for each title, whatever its text.
    return platform::screenBounds().size.width / 2;
}

std::shared_ptr<KestoPersonalFavoriteScrollPageVCL> KestoPersonalFavoriteScrollPageVCL::make()
{
    return platform::makeShared<KestoPersonalFavoriteScrollPageVCL>();
}

void KestoPersonalFavoriteScrollPageVCL::registerClass()
{
    platform::Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

void KestoPersonalFavoriteScrollPageVCL::viewDidLoad()
{
    KestoScrollPageVCL::viewDidLoad();
    QKItems tabs;
    for (auto [title, tag] : {std::pair {"商品", 1}, std::pair {"店铺", 2}}) {
        auto item = std::make_shared<KestoPersonalFavoriteScrollPageTopBarItem>();
        item->text = title;
        item->itemTag = tag;
        tabs.push_back(item);
    }
    // The items go in before reloadData because getIdentifierByIndex reads the tags from them.
    setItems(std::move(tabs));
    reloadData();
    view()->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    if (auto bar = scrollPageTopBar()) bar->setScrollEnabled(false);
    setEnableDragToRight(false);
}

QKScrollPageTopBarCellClass KestoPersonalFavoriteScrollPageVCL::cellClassForObject(
    platform::TableView&, const std::shared_ptr<platform::Object>&)
{
    return QKScrollPageTopBarCellClass::of<KestoPersonalFavoriteScrollPageTopBarCell>(
        "KestoPersonalFavoriteScrollPageTopBarCell");
}

std::optional<std::string> KestoPersonalFavoriteScrollPageVCL::getIdentifierByIndex(unsigned index)
{
    const auto& tabs = items();
    // Index 0 has tag 1 and gives the deals list; index 1 has tag 2 and gives the shops list. An
    // index past the end also gives the shops list, so the result is never empty and
    // pageForRowAtIndex can dereference it unchecked.
    auto tab = index < tabs.size()
        ? std::dynamic_pointer_cast<KestoPersonalFavoriteScrollPageTopBarItem>(tabs[index])
        : nullptr;
    return std::string(tab && tab->itemTag == 1 ? KestoPersonalFavoriteVCL::identifier
                                                : KestoPersonalFavoriteShopVCL::identifier);
}

QKScrollPage KestoPersonalFavoriteScrollPageVCL::pageForRowAtIndex(unsigned index)
{
    const std::string name = *getIdentifierByIndex(index);
    auto page = dequeueReusablePageWithIdentifier(name);
    if (!page) {
        page = platform::Storyboard::storyboardWithName(storyboardName)
                   ->instantiateViewControllerWithIdentifier(name);
        if (!page) return nullptr;
        // Attached as soon as it is created, so that the list's isPage finds its parent when the
        // view loads.
        addChildViewController(page);
    }
    if (auto paged = std::dynamic_pointer_cast<QKScrollPageControllerDelegate>(page))
        paged->setIndex(static_cast<int>(index));
    return page;
}

void KestoPersonalFavoriteScrollPageVCL::didShowPage(const QKScrollPage& page)
{
    auto shown = std::dynamic_pointer_cast<QKScrollPageControllerDelegate>(page);
    auto bar = scrollPageTopBar();
    if (!shown || !bar) return;
    bar->setSelectedIndex(shown->index());
    bar->selectRowAtIndexPath(
        platform::IndexPath {0, shown->index()}, true, platform::TableViewScrollPosition::Middle);
}
