/*
 * Runs the daily-ten screen: it loads the list, then the banner, and forwards row taps to the deal
 * page. setParameters builds the model, which must exist before loadItems, since the loading steps
 * return early without one. A finished list load goes through reloadTableData and, after
 * bannerDelay, loadBannerItems, whose reply reaches resetBannerData and attaches the header to the
 * table. The request callbacks hold the screen weakly, so a reply that comes after the screen is
 * gone does nothing.
 */
#include "Source/DailyTen/KestoDailyTenVCL.h"

#include "Source/DailyTen/KestoDailyTenDataSource.h"
#include "Source/DailyTen/KestoDailyTenHeaderView.h"
#include "Source/DailyTen/KestoDailyTenItem.h"
#include "Source/DailyTen/KestoDailyTenModel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Rect;
using platform::Value;

std::shared_ptr<KestoDailyTenVCL> KestoDailyTenVCL::make()
{
    return platform::makeShared<KestoDailyTenVCL>();
}

KestoDailyTenVCL::KestoDailyTenVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

void KestoDailyTenVCL::registerClass()
{
    platform::Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

// Null until a model is set, or when the model is of another type; callers check for it.
std::shared_ptr<KestoDailyTenModel> KestoDailyTenVCL::dailyTenModel() const
{
    return std::dynamic_pointer_cast<KestoDailyTenModel>(model());
}

platform::Size KestoDailyTenVCL::dynamicHeight(
    double width, const platform::Font& font, const std::optional<std::string>& text)
{
    return KestoDailyTenHeaderView::dynamicHeight(width, font, text);
}

bool KestoDailyTenVCL::userIsStudent()
{
    // A missing identity is an empty optional, which doesn't equal "YES", so it counts as not a
    // student.
    return KestoConfigManage().getUserStudentIdentity() == std::optional<std::string>("YES");
}

// Each call makes a new model, so rows loaded under earlier parameters don't carry over. The model
// gets the screen weakly because the screen owns the model; a strong pointer back would form a
// cycle.
void KestoDailyTenVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    auto model = std::make_shared<KestoDailyTenModel>();
    model->setVcl(weakAs<KestoDailyTenVCL>());
    // With a pageFrom other than 4, a cId in the parameters is ignored.
    if (params["pageFrom"].intValue() == 4) {
        model->setDealDetailFrom(4);
        model->setCId(params["cId"].stringValue());
    } else {
        model->setDealDetailFrom(14);
        model->setCId(std::string());
    }
    setModel(model);
}

void KestoDailyTenVCL::viewDidLoad()
{
    // The scene: the table under the navigator bar.
    const auto size = view()->bounds().size;
    // On a 568-point view with the extra 20, the table starts at 64 and is 504 high.
    const double top = 44 + (NeedResetUIStyleLikeIOS7() ? 20 : 0);
    auto table = platform::TableView::make(Rect::make(0, top, size.width, size.height - top));
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);

    KestoTableVCL::viewDidLoad();
    // Opened without parameters (the home's slot): the model of the defaults.
    if (!dailyTenModel()) setParameters(paramDict());
    addBackButtonToNavigator(*this);
    setTitle(std::string("每日十件"));
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // Built here but not yet given to the table; resetBannerData attaches it once a banner has
    // arrived, so a list without a banner has no blank space on top.
    headerDailyTenView_ = KestoDailyTenHeaderView::make();
    headerDailyTenView_->setBackgroundColor(platform::Color::white());
    loadItems();
}

void KestoDailyTenVCL::loadItems()
{
    auto m = dailyTenModel();
    if (!m) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // Read before m->loadItems, which empties the list for page 1; checked afterwards, a reload
    // with rows on screen would show the loading view too.
    if (m->items().empty()) showPageLoading(*this, true);
    auto weakSelf = weakAs<KestoDailyTenVCL>();
    m->loadItems(
        platform::Dictionary(),
        [weakSelf](std::shared_ptr<platform::Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->reloadTableData();
            // The screen stays until the delayed banner load has run.
            platform::RunLoop::main().postDelayed(bannerDelay, [self] { self->loadBannerItems(); });
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoDailyTenVCL::reloadTableData()
{
    auto m = dailyTenModel();
    if (!m) return;
    // An empty list gets a data source as well, so the table can count zero rows, and the tip
    // below tells the user why.
    setDataSource(std::make_shared<KestoDailyTenDataSource>(m->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    if (m->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

// Partner, role, product and student keys are added only when the app has a value for them; they
// are left out rather than sent empty.
void KestoDailyTenVCL::loadBannerItems()
{
    auto m = dailyTenModel();
    if (!m) return;
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto params = platform::makeDictionary({{"cityid", Value("1")}});
    if (data.partner()) params->setObject("channelid", Value(*data.partner()));
    params->setObject("userType", Value(static_cast<unsigned>(data.userType())));
    if (auto role = KestoConfigManage().getUserIdentity()) params->setObject("userRole", Value(*role));
    if (data.product()) params->setObject("productkey", Value(*data.product()));
    params->setObject("url_name", Value("dailyten"));
    if (userIsStudent()) params->setObject("student", Value("1"));
    auto weakSelf = weakAs<KestoDailyTenVCL>();
    // A failure is ignored: the header keeps its last banner, or stays off the table if there was
    // none.
    m->loadBannerItems(
        params,
        [weakSelf](const Value& reply) {
            if (auto self = weakSelf.lock()) self->resetBannerData(reply);
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoDailyTenVCL::resetBannerData(const Value& reply)
{
    const platform::Array* banners = reply["items"].array();
    if (!banners || banners->empty()) return;
    auto banner = banners->firstObject().objectAs<KestoBannerVo>();
    auto table = tableView();
    if (!banner || !table || !headerDailyTenView_) return;
    auto& header = *headerDailyTenView_;
    header.bannerImageView()->setDefaultImage(
        QKURLCache::sharedCache()->imageForURL("bundle://common_banner_default@2x.png"));
    header.bannerImageView()->setUrlPath(banner->imageBigUrl);

    const double width = KestoDailyTenTextWidth();
    double height = KestoDailyTenHeaderView::pictureHeight;
    const auto& label = header.primaryLabel();
    if (banner->detailString && !banner->detailString->empty()) {
        label->setText(banner->detailString);
        label->setHidden(false);
        // The label starts at 128 in the header, so 139 leaves 11 points below it: a line of 21
        // ends at 149 in a header of 160. The font has to match the one layoutSubviews sets, or
        // the reserved height won't fit the label.
        height = dynamicHeight(width, platform::Font::systemFont(15), banner->detailString).height + 139;
    } else {
        label->setText(std::nullopt);
        label->setHidden(true);
    }
    header.setFrame(Rect::make(0, 0, view()->bounds().size.width, height));
    // Set again at every reply: the header's new height moves the rows.
    table->setTableHeaderView(headerDailyTenView_);
    // Two banners can give the same height with different texts; marking the layout as needed
    // makes layoutSubviews run anyway and fit the label to the new text.
    header.setNeedsLayout();
    header.layoutIfNeeded();
}

void KestoDailyTenVCL::didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath)
{
    KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
    auto m = dailyTenModel();
    // A negative row is refused before the cast below, which would turn it into a huge unsigned
    // index.
    if (!m || indexPath.row < 0) return;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= m->items().size()) return;
    auto item = std::dynamic_pointer_cast<KestoDailyTenItem>(m->items()[row]);
    if (!item || !item->dealVo || !item->dealVo->wapUrl || item->dealVo->wapUrl->empty()) return;
    // A row the reply gave no deal record for opens nothing.
    if (row >= m->items2().size()) return;
    openDealPage(m->items2()[row], indexPath.row);
}

void KestoDailyTenVCL::openDealPage(const std::shared_ptr<KestoDealVo>& deal, int sortId)
{
    // sortId is the row's position in the table, sent as text: the first row gives "0". pageFrom
    // is 14 here even when the screen was opened with 4.
    auto params = platform::makeDictionary({
        {"_standard_identifier", Value("KestoDealDetail@KestoDealDetailWebVCL")},
        {"deal", Value(deal)},
        {"pageFrom", Value(14)},
        {"sortId", Value(platform::stringWithFormat("%d", sortId))},
    });
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(Value(params));
}

Rect KestoDailyTenVCL::getLoadingRect()
{
    // The loading view covers the table's area; before the table exists the rectangle is empty.
    auto table = tableView();
    return table ? table->frame() : Rect();
}
