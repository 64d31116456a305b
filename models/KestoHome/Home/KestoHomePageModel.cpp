/*
 * Requests the home deals a page at a time and turns each reply into rows, head rows first, while
 * the banners travel on a path of their own. loadItems hands its reply to wrapperItems(result),
 * which starts the list over for page 1 and leaves the deal rows to KestoDealListModel. A banner
 * reply goes through reloadBannerData into the one shared banner item. needReloadItems measures
 * from lastRefreshTime_, which loadItems stamps, so the two steer each other.
 */
#include "models/KestoHome/Home/KestoHomePageModel.h"

#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/DateFormatter.h"

using platform::Value;

namespace {

// Reduces a time to its calendar day, so that 23:59 and 00:01 two minutes later count as different
// days.
std::string dayOf(const platform::Date& date)
{
    return platform::DateFormatter("yyyyMMdd").stringFromDate(date);
}

} // namespace

KestoHomePageModel::KestoHomePageModel()
    : dealService_(std::make_shared<KestoDealService>())
    , bannerModel_(std::make_shared<KestoBannerModel>())
    , bannerItem_(std::make_shared<KestoBannerItem>())
    , lastRefreshTime_(platform::Date::now())
{
    setDealDetailFrom(0);
}

KestoHomePageModel::~KestoHomePageModel() = default;

void KestoHomePageModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    // Stamped when the request goes out, so a load that fails also restarts the two-hour count.
    lastRefreshTime_ = platform::Date::now();
    // No older first page may arrive after this one.
    if (pageNumber() <= 1) dealService_->removeAllRequestFromArray();
    const auto identity = KestoConfigManage().getUserIdentity();
    auto params = platform::makeDictionary({
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
        {"user_type", Value(static_cast<unsigned>(KestoDataModelSingleton::sharedInstance().userType()))},
        {"user_role", Value(identity.value_or(""))},
    });
    // This model owns the service, so the callbacks hold the model weakly. Once the model is gone,
    // neither completion nor failure is called.
    auto weakSelf = weakAs<KestoHomePageModel>();
    dealService_->getDeals(
        params,
        [weakSelf, completion](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [weakSelf, failure](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (failure) failure(error);
            self->loadBannerItems();
        });
}

void KestoHomePageModel::wrapperItems(const Value& result)
{
    resetCId();
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
        loadBannerItems();
    }
    // Later pages find rows already here and go below them; the head rows are added to an empty
    // list alone, or they would repeat with each page.
    if (items().empty()) wrapperTagItems();
    KestoDealListModel::wrapperItems(result);
}

void KestoHomePageModel::wrapperItems()
{
    items().clear();
    wrapperTagItems();
    KestoDealListModel::wrapperItems();
}

void KestoHomePageModel::addSeparatorLine(bool bottomLine)
{
    auto line = std::make_shared<KestoBlankItem>();
    line->enableDisplayTopLine = false;
    line->enableDisplayBottomLine = bottomLine;
    items().push_back(std::move(line));
}

void KestoHomePageModel::loadBannerItems()
{
    auto weakSelf = weakAs<KestoHomePageModel>();
    // A failure keeps what the banner row shows.
    bannerModel_->loadItems(
        KestoBannerModel::userBannerParameters(),
        [weakSelf](const Value&) {
            if (auto self = weakSelf.lock()) self->reloadBannerData();
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoHomePageModel::reloadBannerData()
{
    // The item is filled before the hook runs, so a subclass reads the new banners there.
    bannerItem_->bannerArray = bannerModel_->bannerItems();
    bannersDidLoad();
}

void KestoHomePageModel::resetCId()
{
    const auto identity = KestoConfigManage().getUserIdentity();
    if (!identity)
        setCId(std::nullopt);
    else
        setCId(identity->empty() ? std::string("0") : *identity);
}

bool KestoHomePageModel::userIsStudent()
{
    // A missing value compares unequal to "YES", so a user with nothing stored is not a student.
    return KestoConfigManage().getUserStudentIdentity() == std::optional<std::string>("YES");
}

void KestoHomePageModel::needReloadItems(const std::function<void(bool, bool)>& block)
{
    if (!block) return;
    const auto lastActive = KestoConfigManage().getAppLastActiveTime();
    if (!lastActive) {
        block(false, false);
        return;
    }
    const auto now = platform::Date::now();
    if (dayOf(*lastActive) == dayOf(now)) {
        // With the last request at 9:00, a return at 10:30 gives 1.5 and leaves the list, while
        // one at 11:00 gives exactly 2.0 and reloads.
        const double hours = now.timeIntervalSinceDate(lastRefreshTime_) / 60 / 60;
        if (hours < refreshHours) {
            block(false, false);
        } else if (!items().empty()) {
            setPageNumber(1);
            block(true, false);
        } else {
            setLoading(true);
            block(true, true);
        }
        return;
    }
    // On another day the rows are dropped so that the list is built again from its head rows. A
    // list that is empty or still loading is left alone.
    if (!items().empty() && !loading()) {
        setPageNumber(1);
        items().clear();
        setLoading(true);
        block(true, true);
        return;
    }
    block(false, false);
}

// With 3 counted head rows, row 5 gives 2. The whole list is counted, not just the rows above, so
// a row among the head rows can give zero or less.
std::int32_t KestoHomePageModel::productsSortId(std::int32_t row) const
{
    const auto& rows = items();
    if (rows.empty()) return 0;
    std::int32_t head = 0;
    for (const auto& item : rows)
        if (isHeadRowCounted(item)) ++head;
    return row - head;
}
