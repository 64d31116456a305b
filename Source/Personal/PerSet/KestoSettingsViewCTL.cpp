/*
 * Shows the settings table and carries out what its rows offer. reloadItems builds fresh row items
 * from the stored notification flag and cacheSize_, the data source picks a cell class for each
 * item, and the cells fill themselves in setObject and place their parts in layoutSubviews. The
 * cache is measured and emptied on a background queue, and the results return to the main queue
 * before cacheSize_ or the table is touched. Clearing runs from the row tap through a confirming
 * sheet to removeCacheDataFinish.
 */
#include "Source/Personal/PerSet/KestoSettingsViewCTL.h"

#include <cstdio>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKDealPageHosts.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoSwitchChangeValue.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/FolderListing.h"
#include "platform/foundation/Queues.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// The line has no frame yet; the cell's layoutSubviews gives it one on each pass, as its width
// follows the row.
std::shared_ptr<Layer> hairline(Layer& parent)
{
    auto line = Layer::make();
    line->setBackgroundColor(Color::fromRGB(0xD3D3D3));
    parent.addSublayer(line);
    return line;
}

} // namespace

// ---- rows ----

KestoSettingNormalCell::KestoSettingNormalCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The horizontal position is provisional: layoutSubviews moves the label to titleInset().
    titleLabel_ = Label::make(Rect {20, 12, 200, 20});
    titleLabel_->setFont(Font::systemFont(14));
    contentView()->addSubview(titleLabel_);
    imageViewAfterTitle_ = ImageView::make(Rect {});
    contentView()->addSubview(imageViewAfterTitle_);
    topLayer_ = hairline(*layer());
    bottomLayer_ = hairline(*layer());
}

// The left edge shared by titles and inset hairlines. It is 20 points, 22.08 on a screen whose
// longer side is 736, and about 17.07 on one 320 wide. The first test takes the longer side and so
// holds in both orientations; the second looks at the width alone.
double KestoSettingNormalCell::titleInset()
{
    const Size screen = screenBounds().size;
    double inset = 20;
    if (std::max(screen.width, screen.height) == 736) inset = 20 * 1.104;
    if (screen.width == 320) inset *= 0.85333335;
    return inset;
}

// Cells are reused, so everything that depends on the row is set again here. An object that is not
// a settings item leaves the cell's own parts as they were.
void KestoSettingNormalCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto row = std::dynamic_pointer_cast<KestoSettingsItem>(object);
    if (!row) return;
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    titleLabel_->setText(row->title);
    // The label is made for the first row that needs it and then kept. A later row without a
    // subtitle has to clear it, or the reused cell would still show the old cache size.
    if (row->subtitle) {
        if (!subTitleLabel_) {
            subTitleLabel_ = Label::make();
            subTitleLabel_->setFont(Font::systemFont(14));
            subTitleLabel_->setTextColor(Color::fromRGB(0x848484));
            contentView()->addSubview(subTitleLabel_);
        }
        subTitleLabel_->setText(row->subtitle);
    } else if (subTitleLabel_) {
        subTitleLabel_->setText(std::nullopt);
    }
    setBackgroundColor(Color::white());
    // The frames depend on the row's texts and place, and a reused cell of the same size might
    // otherwise not be laid out again.
    setNeedsLayout();
}

void KestoSettingNormalCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    setBackgroundColor(Color::white());
    auto row = std::dynamic_pointer_cast<KestoSettingsItem>(item());
    if (!row) return;
    const double inset = titleInset();
    const Size size = bounds().size;
    if (subTitleLabel_) {
        // The subtitle ends 35 points before the right edge, clear of the disclosure arrow: in a
        // row 320 wide, a text of 40 starts at 245 and ends at 285. A missing text is measured as
        // an empty one.
        const Size text = sizeWithFont(subTitleLabel_->text().value_or(""), subTitleLabel_->font());
        subTitleLabel_->setFrame(Rect {size.width - text.width - 45 + 10, (size.height - text.height) / 2, text.width, text.height});
    }
    topLayer_->setFrame(Rect {0, 0, size.width, 0.5});
    // Place 0 is the first row of a group and 2 the last. The last row hides its top line because
    // the row above already draws the inset line between them; the group's outer lines run the
    // full width.
    topLayer_->setHidden(row->rowPlace == 2);
    bottomLayer_->setFrame(row->rowPlace == 0 ? Rect {inset, size.height - 0.5, size.width - inset, 0.5}
                                              : Rect {0, size.height - 0.5, size.width, 0.5});
    Rect title = titleLabel_->frame();
    title.origin.x = inset;
    titleLabel_->setFrame(title);
    // Tag 1 is the about row, the only one with a picture behind its title. It starts 5 points
    // after the measured text and is centred in height: 14.5 from the top in a row 44 high.
    if (row->settingsRowTag == 1) {
        const double width = sizeWithFont(row->title, titleLabel_->font()).width;
        imageViewAfterTitle_->setHidden(false);
        imageViewAfterTitle_->setFrame(Rect {title.origin.x + width + 5, (size.height - 15) / 2, 35, 15});
        const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
        // Asked again on each layout, so the picture follows the configuration held at that
        // moment. Without a configuration the check gets a null pointer, and any code but the two
        // named leaves the view without an image.
        const int code = CheckUpdate(config ? config->softVo : nullptr);
        imageViewAfterTitle_->setImage(code == KestoUpdateCodeRequired || code == KestoUpdateCodeOffered
                ? QKImage("bundle://setting_new_icon.png")
                : nullptr);
    } else {
        // A cell reused from the about row would otherwise keep the picture.
        imageViewAfterTitle_->setHidden(true);
        imageViewAfterTitle_->setFrame(Rect {});
    }
}

KestoSwitchCell::KestoSwitchCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    titleLabel_ = Label::make(Rect {20, 12, 200, 20});
    titleLabel_->setFont(Font::systemFont(14));
    contentView()->addSubview(titleLabel_);
    // Placed for a 320-point row, 15 points from its right edge, and kept there as the row widens.
    switch_ = Switch::make(Rect {254, 6, 51, 31});
    switch_->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    switch_->setTag(pushSwitchTag);
    switch_->addTarget(
        [this](Control&) { notifySwitchEvent(); }, ControlEventValueChanged, this);
    contentView()->addSubview(switch_);
}

void KestoSwitchCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto row = std::dynamic_pointer_cast<KestoSettingsSwitchItem>(object);
    if (!row) return;
    if (NeedResetUIStyleLikeIOS7()) {
        Rect title = titleLabel_->frame();
        if (title.origin.x < 10) title.origin.x += 6;
        titleLabel_->setFrame(title);
        Rect frame = switch_->frame();
        if (frame.origin.x < 215) frame.origin.x += 20;
        switch_->setFrame(frame);
    }
    titleLabel_->setText(row->title);
    setBackgroundColor(Color::white());
    // The row's own state: the screen builds a new item from the stored flag on each reload.
    switch_->setOn(row->switchOn, false);
    // The tag decides whether notifySwitchEvent reacts; a row with another tag gets a switch that
    // changes nothing in the model.
    switch_->setTag(row->switchTag);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void KestoSwitchCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    setBackgroundColor(Color::white());
    // Made on the first layout and kept, so that repeated passes do not pile up more lines.
    if (!topLayer_) topLayer_ = hairline(*layer());
    if (!bottomLayer_) bottomLayer_ = hairline(*layer());
    const Size size = bounds().size;
    topLayer_->setFrame(Rect {0, 0, size.width, 0.5});
    bottomLayer_->setFrame(Rect {0, size.height - 0.5, size.width, 0.5});
    Rect title = titleLabel_->frame();
    // The same inset as the normal rows, so the titles of both kinds line up.
    title.origin.x = KestoSettingNormalCell::titleInset();
    titleLabel_->setFrame(title);
}

// Stores the new state, archives the model and then reads the flag back, so the switch and the log
// entry show what the model holds and not what was tapped. The change is posted last, when anyone
// who reacts to it can already read the new value.
void KestoSwitchCell::notifySwitchEvent()
{
    if (switch_->tag() != pushSwitchTag) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setAcceptNotification(switch_->isOn());
    model.archive();
    switch_->setOn(model.isAcceptNotification());
    KestoUGCSingleton::sharedInstance().paramsLog(
        "t_sm", Value::dictionary({{"t", Value(model.isAcceptNotification() ? "1" : "0")}}));
    KestoSwitchChangeValue::post("KestoSwitchPushNotify");
}

// The item's run-time type chooses the cell, so a new kind of row needs a case here; other objects
// go to the base class.
QKCellClass KestoSettingsSectionedDataSource::cellClassForObject(TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoSettingsSwitchItem>(object))
        return QKCellClass::of<KestoSwitchCell>("KestoSwitchCell");
    if (std::dynamic_pointer_cast<KestoSettingsNormalItem>(object))
        return QKCellClass::of<KestoSettingNormalCell>("KestoSettingNormalCell");
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}

// ---- the screen ----

void KestoSettingsViewCTL::registerClass()
{
    // The factory makes a new screen on each call. The second registration names the same
    // identifier as the storyboard's initial screen.
    Storyboard::registerFactory(storyboardName, identifier, [] { return makeShared<KestoSettingsViewCTL>(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

KestoSettingsViewCTL::KestoSettingsViewCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Writes a size with two decimals: 1536 bytes give 1.50K and 5242880 give 5.00M, the change coming
// at 1024K. Zero gives an empty text, so an empty cache shows no number, while a single byte still
// gives 0.00K. Even the largest 64-bit count fits the 32 characters.
std::string KestoSettingsViewCTL::cacheSizeText(std::uint64_t bytes)
{
    const float kb = static_cast<float>(bytes) / 1024;
    char text[32];
    if (kb >= 1024) {
        std::snprintf(text, sizeof text, "%.2fM", kb / 1024);
        return text;
    }
    if (kb == 0) return "";
    std::snprintf(text, sizeof text, "%.2fK", kb);
    return text;
}

// Adds up the files directly in the cache folder. Subfolders are not entered, and a file of
// unknown size counts as 0. Without a cache, or with a folder that is empty or cannot be listed,
// the text is empty. It uses no screen state, so the background queue can call it.
std::string KestoSettingsViewCTL::getCacheSize()
{
    auto cache = QKURLCache::sharedCache();
    const auto entries = cache ? listFolder(cache->cachePath()) : std::nullopt;
    if (!entries || entries->empty()) return "";
    std::uint64_t total = 0;
    for (const FolderEntry& entry : *entries)
        if (!entry.isFolder) total += entry.size.value_or(0);
    return cacheSizeText(total);
}

std::string KestoSettingsViewCTL::reviewPageURL()
{
    return AppStoreWebPrefix() + "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id="
        + QKHost(QKHostKey::AppStoreAppId) + "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8";
}

void KestoSettingsViewCTL::viewDidLoad()
{
    resetStyleForIOS7(*this);
    const Rect bounds = view()->bounds();
    auto table = TableView::make(bounds, TableViewStyle::Grouped);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    // The table is handed over before the base viewDidLoad runs, so the base finds this grouped
    // table already in place.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    // Needs the loaded view, so it is made here and not in the constructor. It comes before the
    // table's frame, which is cut to the space it leaves: in a view 568 high, with the title bar
    // ending at 64 and a navigator of 44, the table is 460 high.
    titleBar_.emplace(*this, "设置");
    table->setFrame(Rect {0, titleBar_->contentTop(), bounds.size.width, titleBar_->contentBottom() - titleBar_->contentTop()});
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    reloadItems();
    titleBar_->bringNavigatorToFront(*this);
}

void KestoSettingsViewCTL::viewWillAppear(bool animated)
{
    KestoLightStatusBar(true);
    KestoTableVCL::viewWillAppear(animated);
    auto weakSelf = weakAs<KestoSettingsViewCTL>();
    // Listing the folder could hold up the screen, so it happens in the background, and until it
    // is done the row shows the earlier size. This runs on each appearance, which brings the size
    // up to date after a visit to another page. The weak pointer lets a closed screen go, and its
    // result is dropped.
    dispatchAsync(DispatchQueue::global(), [weakSelf] {
        std::string size = getCacheSize();
        dispatchMainAsync([weakSelf, size] {
            if (auto self = weakSelf.lock()) {
                self->cacheSize_ = size;
                self->reloadItems();
            }
        });
    });
}

void KestoSettingsViewCTL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    KestoLightStatusBar(false);
}

std::shared_ptr<View> KestoSettingsViewCTL::viewForHeaderInSection(TableView& tableView, int section)
{
    // Without a data source the header is still made, only with no title.
    const auto source = dataSource();
    return KestoPersonalSectionHeader(view()->bounds().size.width, 10,
        source ? source->titleForHeaderInSection(tableView, section) : std::nullopt, 0xE63B53);
}

// Replaces the whole data source on each call, so a change in the flag or in cacheSize_ shows only
// after a reload. It touches the table and belongs on the main queue. The tag given to a row must
// match a case in didSelectRowAtIndexPath, and its place selects the hairlines.
void KestoSettingsViewCTL::reloadItems()
{
    const auto normal = [](const char* title, int tag, int place) {
        auto item = std::make_shared<KestoSettingsNormalItem>();
        item->title = title;
        item->settingsRowTag = tag;
        item->rowPlace = place;
        return item;
    };
    auto push = std::make_shared<KestoSettingsSwitchItem>();
    push->title = "消息通知";
    push->rowPlace = 3;
    push->switchTag = KestoSwitchCell::pushSwitchTag;
    push->switchOn = KestoDataModelSingleton::sharedInstance().isAcceptNotification();
    auto clear = normal("清除缓存", 4, 2);
    clear->subtitle = cacheSize_;
    // Each inner list is a section: the switch alone, then help and cache, then about and rating.
    // The titles passed below are kept in step, one for each section.
    std::vector<QKItems> rows = {{push}, {normal("帮助中心", 6, 0), clear},
        {normal("关于奎拉", 1, 0), normal("喜欢奎拉？打分鼓励一下", 2, 2)}};
    setDataSource(std::make_shared<KestoSettingsSectionedDataSource>(rows, std::vector<std::string> {"", "", ""}));
    if (auto table = tableView()) table->reloadData();
}

void KestoSettingsViewCTL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    // Comes before the row is looked up, so the highlight fades even when the tap leads to
    // nothing.
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto source = std::dynamic_pointer_cast<QKSectionedDataSource>(dataSource());
    auto row = source ? std::dynamic_pointer_cast<KestoSettingsItem>(source->objectForRowAtIndexPath(tableView, indexPath))
                      : nullptr;
    if (!row) return;
    switch (row->settingsRowTag) {
    case 6:
        KestoForwardSegue::ForwardTo(Value::dictionary({{QKVForwardSegueIdentifierKey, "QKVWebViewCTL@KestoWebVCL"},
                                         {"url", Value(QKHost(QKHostKey::StaticH5Host) + "/ms/quillahd/app/jfintro/helper.html")}}),
            sharedAs<ViewController>());
        break;
    case 4:
        // Happens on the tap itself, before the sheet is answered, so it also takes place when the
        // person then says no.
        KestoFirstOrderCheckerModel::notifyMarkState(true);
        clearCache();
        break;
    case 1:
        KestoForwardSingleton::sharedInstance().forward().openAboutKestoPage(Value());
        break;
    case 2:
        Application::sharedApplication().openURL(reviewPageURL());
        break;
    default:
        break;
    }
}

// Only asks; the work starts in actionSheetClickedButtonAtIndex. The tag set here is what that
// method recognises the sheet by.
void KestoSettingsViewCTL::clearCache()
{
    sheet_ = ActionSheet::make(std::string("确认清除缓存吗?"), weakAs<ActionSheetDelegate>(), std::string("否"), std::string("是"));
    sheet_->setTag(clearSheetTag);
    sheet_->showInView(view());
}

void KestoSettingsViewCTL::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int buttonIndex)
{
    // Any button other than cancel counts as a yes, so a further button on this sheet would also
    // clear the cache unless it is handled here.
    if (sheet.tag() != clearSheetTag || buttonIndex == sheet.cancelButtonIndex()) return;
    showPopupLoadingView(*this, std::string("正在清除缓存..."), true);
    auto weakSelf = weakAs<KestoSettingsViewCTL>();
    dispatchAsync(DispatchQueue::global(), [weakSelf] {
        auto cache = QKURLCache::sharedCache();
        // No shared cache counts as a failed removal.
        const bool removed = cache && cache->removeAll(true);
        // A removal that failed leaves what it could not delete: measured again for the row.
        std::string measured = removed ? std::string() : getCacheSize();
        dispatchMainAsync([weakSelf, removed, measured] {
            if (auto self = weakSelf.lock()) self->removeCacheDataFinish(removed, measured);
        });
    });
    // Does not wait for the background work: the cookies are removed right away, whether or not
    // the cache can be emptied.
    KestoCookieManager::manualRemoveCookie();
}

// Runs on the main queue. The size has to be stored before reloadItems, which copies it into the
// cache row: empty after a success, the size of what is left after a failure. The popup goes
// before the tip appears.
void KestoSettingsViewCTL::removeCacheDataFinish(bool removed, std::string measured)
{
    cacheSize_ = std::move(measured);
    hidePopupLoadingView(*this);
    reloadItems();
    if (removed)
        showSuccessTip(*this, std::string("清除成功"));
    else
        showFailTip(*this, std::string("清除失败，请稍后再试"));
}
