/*
 * Shows the outfits of one topic as rows of tiles and opens the camera screen for a tapped outfit,
 * or a share panel if it is still locked. The parameters choose the topic and its model,
 * viewDidLoad builds the page and starts the load, and reloadTableData puts each result into a new
 * data source. A successful share stores the locked ids as unlocked, has the model check its items
 * again and shows the rows anew. The data manager keeps unlocks and tapped topics across visits,
 * while the navigator's position is shared by all instances.
 */
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicContentVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomListScreen.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomNavBarSlide.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentItem.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopContentItemView.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicContentCell.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicContentDataSource.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// Only looked up, never created here; without a view of this tag the strip's colour is not set.
constexpr int kStatusStripTag = 8009;
// Namespace scope gives it the lifetime that the slide's completion needs, as that writes to it by
// reference after the call has returned.
KestoVFittingRoomNavBarState gNavBar;

ImagePtr bundlePicture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

} // namespace

std::shared_ptr<KestoVFittingRoomTopicContentVCL> KestoVFittingRoomTopicContentVCL::make()
{
    return makeShared<KestoVFittingRoomTopicContentVCL>();
}

void KestoVFittingRoomTopicContentVCL::registerClass()
{
    // The same identifier is registered as the storyboard's initial controller, so the factory has
    // to be in place under exactly that name.
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

bool KestoVFittingRoomTopicContentVCL::tabBarAppeared()
{
    // Answers for the shared state, so the result is the same whichever instance is on show.
    return gNavBar.tabBarAppeared;
}

bool KestoVFittingRoomTopicContentVCL::hidAnimation()
{
    return gNavBar.hidAnimation;
}

std::shared_ptr<KestoVFittingRoomTopicContentModel> KestoVFittingRoomTopicContentVCL::contentModel() const
{
    // Null when no model is set or it is of another class; callers return early in that case.
    return std::dynamic_pointer_cast<KestoVFittingRoomTopicContentModel>(model());
}

// Has to run before viewDidLoad, which reads the title, the id and the model set here. Without a
// "topic_vo" of the right type the id becomes "0" and the title stays empty.
void KestoVFittingRoomTopicContentVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
    topicVo_ = params["topic_vo"].objectAs<KestoVFittingRoomTopicListVo>();
    topicId_ = std::to_string(topicVo_ ? topicVo_->topicId : 0);
    titleText_ = topicVo_ ? topicVo_->topicName : std::nullopt;
    setModel(std::make_shared<KestoVFittingRoomTopicContentModel>(topicVo_));
}

void KestoVFittingRoomTopicContentVCL::viewDidLoad()
{
    // Covers a screen opened without parameters; a model set by setParameters is kept.
    if (!model()) setModel(std::make_shared<KestoVFittingRoomTopicContentModel>());
    // The table is created and set before the base's viewDidLoad runs, so the base already finds
    // it there.
    auto parts = KestoVFittingRoomBuildList(*this, titleHeight, 50);
    topTitleBar_ = parts.titleBar;
    titleLabel_ = parts.title;
    auto table = parts.table;
    KestoDealListVCL::viewDidLoad();

    // Runs before the load, so topics tapped on an earlier day are forgotten by the time rows
    // arrive.
    KestoVFittingRoomDataManager::shareInstance().clearAllRedDotsRecordsOnTopicContentPageIfItsANewDay();
    parts.titleBar->setBackgroundColor(Color::fromRGB(0xF6F6F6));
    table->setBackgroundColor(Color::fromRGB(0xF2F2F2));
    view()->setBackgroundColor(Color::fromRGB(0xF2F2F2));
    if (auto strip = view()->viewWithTag(kStatusStripTag))
        strip->setBackgroundColor(Color::fromRGB(0xF6F6F6));
    parts.title->setText(titleText_);
    KestoVFittingRoomFinishList(*this, *parts.titleBar, titleHeight, 0.5, Color::fromRGB(0xD3D3D3));
    loadItems();
    // These are the resting frames that displayNavBar restores after a slide, so they are taken
    // only once the navigator has been placed.
    tableViewFrame_ = table->frame();
    if (auto navigator = qkNavigatorView()) qkNavigationFrame_ = navigator->frame();
}

void KestoVFittingRoomTopicContentVCL::loadItems()
{
    auto content = contentModel();
    if (!content) return;
    content->setTopicIdString(topicId_);
    Dictionary params;
    // With no parameters ever set there is no id, and the request goes out without
    // "collection_id"; with parameters but no topic it carries "0".
    if (topicId_) params.setObject("collection_id", Value(*topicId_));
    KestoVFittingRoomLoad(*this, *content, params);
}

void KestoVFittingRoomTopicContentVCL::reloadTableData()
{
    auto content = contentModel();
    if (!content) return;
    // The result is ignored on purpose of the next step: an empty list also gets a new data
    // source, which replaces any rows shown before.
    KestoVFittingRoomWillShowRows(*this, content->items().empty());
    setDataSource(std::make_shared<KestoVFittingRoomTopicContentDataSource>(content->items()));
}

void KestoVFittingRoomTopicContentVCL::resetLoadState()
{
    KestoTableVCL::resetLoadState();
    // Capturing `this` directly is enough because the footer function is called, if at all, before
    // this call returns.
    KestoVFittingRoomSetEndFooter(*this, [this] {
        auto footer = Button::make(Rect::make(0, 0, view()->bounds().size.width, footerHeight));
        footer->setImage(bundlePicture("bundle://common_loadmore_finish@2x.png"), ControlStateNormal);
        footer->setBackgroundColor(Color::clear());
        // The button serves only as a picture holder, so it must not take touches.
        footer->setUserInteractionEnabled(false);
        return std::static_pointer_cast<View>(footer);
    });
}

void KestoVFittingRoomTopicContentVCL::willDisplayCell(
    TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    auto row = dynamic_cast<KestoVFittingRoomTopicContentCell*>(&cell);
    // Rows of another kind, such as the load-more row, have no tiles to wire.
    if (!row) return;
    for (const auto& tile : {row->firstView(), row->secondView()})
        if (auto mask = tile ? tile->maskButton() : nullptr)
            KestoVFittingRoomWireMask(*mask, *this, &KestoVFittingRoomTopicContentVCL::clickItem);
}

// Finds the deal by counting through the model's rows until the count equals the sender's tag.
// With two deals in each row, tag 3 is the second deal of the second row. Tags therefore have to
// number the deals in model order, from 0 and across rows.
void KestoVFittingRoomTopicContentVCL::clickItem(Control& sender)
{
    auto content = contentModel();
    if (!content) return;
    std::shared_ptr<KestoVFittingRoomDealVo> deal;
    int position = 0;
    for (const auto& item : content->items()) {
        auto row = std::dynamic_pointer_cast<KestoVFittingRoomTopicContentItem>(item);
        // Skipped without counting, so a load-more item does not shift the positions of the deals.
        if (!row) continue;
        for (const auto& candidate : row->items) {
            if (position == sender.tag()) deal = candidate;
            ++position;
        }
        if (deal) break;
    }
    // A tag beyond the last deal, for instance from a tile shown before the list changed, is
    // ignored.
    if (!deal) return;
    // Set before the branch because the share panel takes its picture from it.
    selectedDealVo_ = deal;
    if (deal->shareLock) {
        showShareAndUnlockView();
    } else {
        Value params
            = Value::dictionary({{"_standard_identifier", Value(cameraScreen)}, {"deal_vo", Value(deal)}});
        if (topicVo_) params.dictionary()->setObject("topic_vo", Value(topicVo_));
        QKForwardSegue::ForwardTo(params, sharedAs<ViewController>(), true);
        // What gets recorded is the topic's id, not the deal's. Clearing the flag on the deal
        // itself and reloading the table removes the dot at once, without another request.
        if (deal->showRedDot) {
            KestoVFittingRoomDataManager::shareInstance().recordTodaysTopicIdIfUserClickRedDotInContentPage(
                std::to_string(topicVo_ ? topicVo_->topicId : 0));
            deal->showRedDot = false;
            if (auto table = tableView()) table->reloadData();
        }
    }
    // The log line below dereferences the id, so a missing one is replaced by an empty string, and
    // the deal keeps that string. Taps on locked deals are logged too.
    if (!deal->topicDealId) deal->topicDealId = std::string();
    KestoUGCSingleton::sharedInstance().paramsLog(
        "roompic", Value::dictionary({{"d", Value(*deal->topicDealId)}}));
}

// Builds the panel from top to bottom, each position resting on the one above it. What depends on
// the hint's text or the chosen deal is left to showShareAndUnlockView.
std::shared_ptr<View> KestoVFittingRoomTopicContentVCL::makeShareAndUnlockView()
{
    const auto size = screenBounds().size;
    auto panel = View::make(Rect::make(0, 0, size.width, size.height));
    panel->setBackgroundColor(Color::fromRGB(0x000000, 0.6));
    // On a 320 by 568 screen the picture is 220 wide and 220 * 252 / 180 = 308 high, at x 50 and y
    // (568 - 308 - 130) / 2 = 65. The hint then starts at 391 and the share button at 427.
    const double pictureWidth = std::min(220.0, size.width - 100);
    const double pictureHeight = pictureWidth * 252 / 180;
    const double pictureX = (size.width - pictureWidth) / 2;
    // The lower limit of 30 leaves room for the 30-point close button, which stands directly above
    // the picture.
    const double pictureY = std::max(30.0, (size.height - pictureHeight - 130) / 2);
    auto picture = QKImageView::make(Rect::make(pictureX, pictureY, pictureWidth, pictureHeight));
    panel->addSubview(picture);
    shareTipImageView_ = picture;
    // The x of 0 is provisional; each showing moves the button to the picture's right edge.
    auto close = Button::make(Rect::make(0, pictureY - 30, 30, 30));
    close->setImage(bundlePicture("bundle://vfroom_close.png"), ControlStateNormal);
    panel->addSubview(close);
    shareTipCloseButton_ = close;
    const double hintY = pictureY + pictureHeight + 18;
    auto hint = Label::make(Rect::make(0, hintY, size.width, 20));
    hint->setFont(Font::systemFont(hintFontSize));
    hint->setTextColor(Color::fromRGB(0xFFFFFF));
    hint->setTextAlignment(TextAlignment::Center);
    panel->addSubview(hint);
    shareTipLabel_ = hint;
    // Both lines start with no width, since their length depends on how wide the hint's text turns
    // out to be.
    auto first = View::make(Rect::make(10, hintY + 10, 0, 0.5));
    auto second = View::make(Rect::make(0, hintY + 10, 0, 0.5));
    for (const auto& line : {first, second}) {
        line->setBackgroundColor(Color::fromRGB(0xFFFFFF, 0.6));
        panel->addSubview(line);
    }
    firstSepratingView_ = first;
    secondSepratingView_ = second;
    auto share = Button::make(Rect::make((size.width - 200) / 2, hintY + 36, 200, 40));
    share->setTitle(std::string("分享到朋友圈解锁"), ControlStateNormal);
    share->setTitleColor(Color::fromRGB(0xFFFFFF), ControlStateNormal);
    share->setBackgroundColor(Color::fromRGB(0xE63B53));
    share->layer()->setCornerRadius(4);
    panel->addSubview(share);
    shareButton_ = share;
    // The buttons belong to a panel inside the screen's own view, so a strong reference in their
    // handlers would keep the screen alive in a cycle.
    auto weak = weakAs<KestoVFittingRoomTopicContentVCL>();
    share->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->shareAndUnlock();
        },
        ControlEventTouchUpInside, this);
    close->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->closeShareAndUnlock();
        },
        ControlEventTouchUpInside, this);
    return panel;
}

void KestoVFittingRoomTopicContentVCL::showShareAndUnlockView()
{
    auto panel = shareAndUnlockView();
    // Held weakly: the screen's view keeps it while shown.
    if (!panel) {
        panel = makeShareAndUnlockView();
        shareAndUnlockView_ = panel;
        if (auto hint = shareTipLabel()) hint->setText(topicVo_ ? topicVo_->unlock_info : std::nullopt);
    }
    if (auto picture = shareTipImageView()) {
        // Set at every showing, because a panel that is still alive may carry the picture of the
        // deal tapped before.
        picture->setDefaultImage(bundlePicture(KestoVFittingRoomTopContentItemView::defaultPicture));
        picture->setUrlPath(selectedDealVo_ ? selectedDealVo_->topicDealNormalImageUrl : std::nullopt);
    }
    view()->addSubview(panel);
    panel->layoutIfNeeded();
    const double width = screenBounds().size.width;
    const std::string hint = topicVo_ ? topicVo_->unlock_info.value_or("") : std::string();
    const double textWidth = sizeWithFont(hint, Font::systemFont(hintFontSize)).width;
    // The lines fill what the centred hint leaves, with 10 points at each edge and on both sides
    // of the text. For a width of 320 and a text of 120 each line is 80: the first runs from 10 to
    // 90, the text from 100 to 220, the second from 230 to 310.
    const double lineWidth = (width - textWidth - 40) / 2;
    if (auto first = firstSepratingView()) {
        Rect frame = first->frame();
        first->setFrame(Rect::make(10, frame.origin.y, lineWidth, frame.size.height));
    }
    if (auto second = secondSepratingView()) {
        Rect frame = second->frame();
        second->setFrame(
            Rect::make(lineWidth + textWidth + 30, frame.origin.y, lineWidth, frame.size.height));
    }
    if (auto close = shareTipCloseButton(); close && shareTipImageView()) {
        Rect frame = close->frame();
        frame.origin.x = shareTipImageView()->frame().maxX();
        close->setFrame(frame);
    }
}

// Shares the topic to Moments and unlocks only from the success handler. Both handlers hold the
// screen weakly, so if it is gone by then, nothing is stored.
void KestoVFittingRoomTopicContentVCL::shareToUnlock()
{
    auto content = contentModel();
    if (!content) return;
    auto& manager = KestoShareContentManage::sharedInstance();
    auto social = manager.getShareContent(20);
    social->socialType = 20;
    social->shareMethod = std::string("2");
    // Replaces whatever the manager's content carried with the share data of this topic's model.
    social->shareVo = content->getShareContent(1)["shareVo"].objectAs<KestoShareVo>();
    auto weak = weakAs<KestoVFittingRoomTopicContentVCL>();
    manager.share(
        social, KestoShareToMoments,
        [weak](const Value&) {
            auto self = weak.lock();
            if (!self) return;
            showSuccessTip(*self, std::string("分享成功"));
            self->userDidFinishShare();
        },
        [weak](const Value& info) {
            auto self = weak.lock();
            if (!self) return;
            // A result that carries "hideLoading" ends without the failure tip.
            if (info.isDictionary() && !info["hideLoading"].isNil()) return;
            showErrorTip(*self, std::string("分享失败"));
        });
}

// One share unlocks all the deals the model lists as locked, not just the tapped one. With "345"
// stored and "346" and "347" locked, the store afterwards holds all three.
void KestoVFittingRoomTopicContentVCL::userDidFinishShare()
{
    auto content = contentModel();
    if (!content) return;
    auto& store = KestoVFittingRoomDataManager::shareInstance();
    // An absent or unreadable list counts as empty, so the first unlock starts a new one.
    auto unlocked = store.userFinishUnlockDealsArray().value_or(std::vector<std::string> {});
    for (const auto& id : content->lockedDealsIdsArray())
        unlocked.push_back(id);
    // The setter replaces the whole list, which is why the old ids are read first. It also has to
    // come before the model's new check, so that the ids are already stored when that runs.
    store.setUserFinishUnlockDealsArray(unlocked);
    auto weak = weakAs<KestoVFittingRoomTopicContentVCL>();
    content->reloadItemsForCheckingLockedOrNot([weak] {
        if (auto self = weak.lock()) self->reloadTableData();
    });
    if (auto panel = shareAndUnlockView()) panel->removeFromSuperview();
}

void KestoVFittingRoomTopicContentVCL::closeShareAndUnlock()
{
    // Puts the default picture back, so a panel that outlives its removal does not keep the last
    // deal's.
    if (auto picture = shareTipImageView())
        picture->setDefaultImage(bundlePicture(KestoVFittingRoomTopContentItemView::defaultPicture));
    if (auto panel = shareAndUnlockView()) panel->removeFromSuperview();
}

// Tests the slide before calling the base, so the base is not told of a change that the shared
// state would refuse, such as a second hide or a call during a running slide.
void KestoVFittingRoomTopicContentVCL::displayNavBar(bool show)
{
    if (!KestoVFittingRoomNavBarWouldSlide(gNavBar, show)) return;
    KestoDealListVCL::displayNavBar(show);
    KestoVFittingRoomSlideNavBar(*this, show, gNavBar, [](KestoDealListVCL& screen) {
        // The cast holds because the slide hands back the very screen it was given.
        auto& self = static_cast<KestoVFittingRoomTopicContentVCL&>(screen);
        // Hiding made the table taller and the slide back moves only the navigator, so the saved
        // frames undo the growth and put both exactly where they started.
        if (auto table = self.tableView()) table->setFrame(self.tableViewFrame_);
        if (auto bar = self.qkNavigatorView()) bar->setFrame(self.qkNavigationFrame_);
    });
}

Rect KestoVFittingRoomTopicContentVCL::getLoadingRect()
{
    auto table = tableView();
    // The table begins under the title bar, so this area leaves the bar uncovered; before there is
    // a table it is an empty rectangle.
    return table ? table->frame() : Rect();
}
