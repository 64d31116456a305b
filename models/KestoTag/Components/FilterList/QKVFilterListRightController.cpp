/*
 * Hosts the quick filter beside the category list and carries values both ways between the two.
 * The list screen is looked up through the weakly held menu at each use; its selection and price
 * range go into the panel, and a commit goes back to the same screen. Views are built in
 * viewDidLoad, and viewLoad_ tells later menu callbacks that there is something to refresh.
 * Showing and hiding the panel also switch the app-wide slip flag in KestoDataModelSingleton.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterListRightController.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoTag/Components/KestoTagListMenuScreen.h"
#include "platform/device/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using platform::Rect;

namespace {

// From system 7 on the bars reach under the status bar.
double statusBarTop()
{
    return QKSystemVersionGreaterThanOrEqualTo(7.0) ? 20 : 0;
}

} // namespace

std::shared_ptr<QKVFilterListRightTopView> QKVFilterListRightTopView::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterListRightTopView>(frame);
}

QKVFilterListRightTopView::QKVFilterListRightTopView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , imgView_(QKImageView::make({{10, (frame.size.height - 10) / 2}, {10, 10}}))
    , backgroundImage_(QKImageView::make({{0, 0}, frame.size}))
    , textLabel_(platform::Label::make())
{
    backgroundImage_->setBackgroundColor(colorWithHex(0xE53352));
    imgView_->setUrlPath(std::string("bundle://v6_category_filter_icon2@2x.png"));
    imgView_->setBackgroundColor(platform::Color::clear());
    textLabel_->setBackgroundColor(platform::Color::clear());
    textLabel_->setFont(platform::Font::systemFont(14));
    textLabel_->setTextColor(platform::Color::white());
    textLabel_->setTextAlignment(platform::TextAlignment::Left);
    addSubview(backgroundImage_);
    addSubview(imgView_);
    addSubview(textLabel_);
}

void QKVFilterListRightTopView::layoutSubviews()
{
    View::layoutSubviews();
    const auto s = bounds().size;
    backgroundImage_->setFrame(bounds());
    // Repeats the constructor's formula with the current height, so the icon stays centred after a
    // resize; in a 44-point bar its top is at 17.
    imgView_->setFrame({{10, (s.height - 10) / 2}, {10, 10}});
    textLabel_->setText("筛选");
    // The icon is 10 wide, so the text starts at 30, which is 10 points past the icon's right edge
    // at 20.
    textLabel_->setFrame({{imgView_->frame().size.width + 20, (s.height - 25) / 2}, {60, 25}});
}

std::shared_ptr<QKVFilterListRightController> QKVFilterListRightController::make()
{
    return platform::makeShared<QKVFilterListRightController>();
}

QKVFilterListRightController::QKVFilterListRightController(MakeKey key)
    : ViewController(key)
{
}

std::shared_ptr<KestoQuickFilterList> QKVFilterListRightController::quickFilter()
{
    if (!quickFilter_) {
        const auto screen = platform::screenBounds().size;
        // With the status bar counted, the top is 20 + 44 = 64, right under the title bar; on a
        // 375-point screen the panel is 335 wide.
        quickFilter_ = KestoQuickFilterList::initWithFrame(
            {{40, statusBarTop() + 44}, {screen.width - 40, screen.height}}, menu());
        if (backView_) backView_->addSubview(quickFilter_);
    }
    return quickFilter_;
}

void QKVFilterListRightController::loadFromModel()
{
    auto screen = listScreenOf(menu());
    // Without a list screen there is nothing to read, and the panel keeps the values it has.
    if (!screen) return;
    quickFilter()->customLoadData(screen->boxSelected(), screen->lowPrice(), screen->highPrice());
}

void QKVFilterListRightController::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    if (!backView_) {
        backView_ = platform::View::make(view()->bounds());
        backView_->setBackgroundColor(platform::Color::white());
        view()->addSubview(backView_);
        const double width = view()->bounds().size.width;
        topView_ = QKVFilterListRightTopView::make({{40, statusBarTop()}, {width - 40, 44}});
        backView_->addSubview(topView_);
        // The title bar begins below the status bar, so a strip of the same red fills the 20
        // points above it. When the offset is 0 there is no gap and no strip.
        if (statusBarTop() > 0) {
            auto strip = platform::View::make({{0, 0}, {width, 20}});
            strip->setBackgroundColor(colorWithHex(0xE53352));
            backView_->addSubview(strip);
        }
    }
    // Runs after backView_ is made, because quickFilter() adds the panel to that view as it
    // creates it.
    quickFilter();
    loadFromModel();
    // Set last, so that menuController() reloads values once the views are in place.
    viewLoad_ = true;
}

void QKVFilterListRightController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    KestoDataModelSingleton::sharedInstance().setIsSlip(true);
}

void QKVFilterListRightController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
}

void QKVFilterListRightController::menuController(
    QKVMenuController&, const std::shared_ptr<platform::ViewController>&)
{
    // The container sends this panel no appearance calls, so the drag gate closes here too.
    KestoDataModelSingleton::sharedInstance().setIsSlip(true);
    // Before the view has loaded there is nothing to refresh; viewDidLoad reads the same values
    // itself.
    if (viewLoad_) loadFromModel();
}

void QKVFilterListRightController::didTouchCommits(
    int shopType, std::optional<double> lowPrice, std::optional<double> highPrice)
{
    // A commit is dropped when no list screen can be reached through the menu.
    if (auto screen = listScreenOf(menu())) screen->didTouchCommit(shopType, lowPrice, highPrice);
}
