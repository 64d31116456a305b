#include "models/KestoHome/Home/KestoHomeModel.h"

#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "platform/foundation/DateFormatter.h"

using platform::Value;

namespace {

bool hasPicture(const std::shared_ptr<KestoVirtualFittingEntranceItem>& entrance)
{
    return entrance && entrance->dealVo && entrance->dealVo->imageBigUrl
        && !entrance->dealVo->imageBigUrl->empty();
}

std::string dayOf(const platform::Date& date)
{
    return platform::DateFormatter("yyyyMMdd").stringFromDate(date);
}

} // namespace

KestoHomeModel::KestoHomeModel()
    : dealService_(std::make_shared<KestoDealService>())
    , wirelessService_(std::make_shared<KestoWirelessService>())
    , operationModel_(std::make_shared<KestoHomeOperationModel>())
    , categoryModel_(std::make_shared<KestoHomeCategoryModel>())
    , bannerModel_(std::make_shared<KestoBannerModel>())
    , bannerItem_(std::make_shared<KestoBannerItem>())
    , lastRefreshTime_(platform::Date::now())
{
    setDealDetailFrom(0);
}

KestoHomeModel::~KestoHomeModel() = default;

void KestoHomeModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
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
    auto weakSelf = weakAs<KestoHomeModel>();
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

void KestoHomeModel::wrapperItems(const Value& result)
{
    resetCId();
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
        loadBannerItems();
    }
    if (items().empty()) wrapperTagItems();
    KestoDealListModel::wrapperItems(result);
    wrapperVirtualFittingEntrance();
}

void KestoHomeModel::wrapperItems()
{
    items().clear();
    wrapperTagItems();
    KestoDealListModel::wrapperItems();
    wrapperVirtualFittingEntrance();
}

void KestoHomeModel::wrapperTagItems()
{
    items().push_back(bannerItem_);
    const auto categories = categoryModel_->getCategoryItems();
    if (!categories.empty()) {
        items().insert(items().end(), categories.begin(), categories.end());
        addSeparatorLine();
    }
    const auto operations = operationModel_->getOperationItems();
    if (!operations.empty()) {
        items().insert(items().end(), operations.begin(), operations.end());
        addSeparatorLine();
    }
}

void KestoHomeModel::addSeparatorLine()
{
    auto line = std::make_shared<KestoBlankItem>();
    line->enableDisplayTopLine = false;
    items().push_back(std::move(line));
}

void KestoHomeModel::loadBannerItems()
{
    auto weakSelf = weakAs<KestoHomeModel>();
    // A failure keeps what the banner row shows.
    bannerModel_->loadItems(
        KestoBannerModel::userBannerParameters(),
        [weakSelf](const Value&) {
            if (auto self = weakSelf.lock()) self->reloadBannerData();
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoHomeModel::reloadBannerData()
{
    bannerItem_->bannerArray = bannerModel_->bannerItems();
    if (auto home = std::dynamic_pointer_cast<KestoHomeModelDelegate>(delegate()))
        home->homeModel(*this, bannerItem_->bannerArray);
}

void KestoHomeModel::resetCId()
{
    const auto identity = KestoConfigManage().getUserIdentity();
    if (!identity)
        setCId(std::nullopt);
    else
        setCId(identity->empty() ? std::string("0") : *identity);
}

bool KestoHomeModel::userIsStudent()
{
    return KestoConfigManage().getUserStudentIdentity() == std::optional<std::string>("YES");
}

void KestoHomeModel::loadVirtualFittingEntranceItem(const platform::DictionaryPtr& params,
    Completion completion, std::function<void(const QKErrorDescriptionPtr&)> failure)
{
    wirelessService_->removeAllRequestFromArray();
    auto weakSelf = weakAs<KestoHomeModel>();
    wirelessService_->getVirtualFittingEntrance(
        params,
        [weakSelf, completion](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto entrance = std::make_shared<KestoVirtualFittingEntranceItem>();
            const Value list = result["items"];
            if (list.isArray() && list.count() > 0) entrance->dealVo = list[0].objectAs<KestoBannerVo>();
            self->virtualFittingEntranceItem_ = hasPicture(entrance) ? entrance : nullptr;
            self->wrapperVirtualFittingEntrance();
            if (completion) completion(nullptr);
        },
        [weakSelf, failure](const QKErrorDescriptionPtr& error) {
            if (weakSelf.lock() && failure) failure(error);
        });
}

void KestoHomeModel::wrapperVirtualFittingEntrance()
{
    auto& rows = items();
    if (hasPicture(virtualFittingEntranceItem_)) {
        const int shown = findL<KestoVirtualFittingEntranceItem>();
        if (shown >= 0) {
            rows[static_cast<std::size_t>(shown)] = virtualFittingEntranceItem_;
            return;
        }
        // Only ever under the large operation row, before its separator.
        const int large = findL<KestoHomeOperation2Item>();
        if (large <= 0) return;
        const auto after = static_cast<std::size_t>(large) + 1;
        if (after >= rows.size() || !std::dynamic_pointer_cast<KestoBlankItem>(rows[after])) return;
        auto line = std::make_shared<KestoBlankItem>();
        line->enableDisplayTopLine = false;
        line->blankItemType = entranceSeparatorType;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(after), {line, virtualFittingEntranceItem_});
        return;
    }
    auto removeLast = [&rows](auto matches) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (matches(*it)) {
                rows.erase(std::next(it).base());
                return;
            }
    };
    removeLast([](const std::shared_ptr<platform::Object>& row) {
        return static_cast<bool>(std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(row));
    });
    removeLast([](const std::shared_ptr<platform::Object>& row) {
        auto line = std::dynamic_pointer_cast<KestoBlankItem>(row);
        return line && line->blankItemType == entranceSeparatorType;
    });
}

void KestoHomeModel::needReloadItems(const std::function<void(bool, bool)>& block)
{
    if (!block) return;
    const auto lastActive = KestoConfigManage().getAppLastActiveTime();
    if (!lastActive) {
        block(false, false);
        return;
    }
    const auto now = platform::Date::now();
    if (dayOf(*lastActive) == dayOf(now)) {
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
    if (!items().empty() && !loading()) {
        setPageNumber(1);
        items().clear();
        setLoading(true);
        block(true, true);
        return;
    }
    block(false, false);
}

std::int32_t KestoHomeModel::productsSortId(std::int32_t row) const
{
    const auto& rows = items();
    if (rows.empty()) return 0;
    std::int32_t head = 0;
    for (const auto& item : rows)
        if (std::dynamic_pointer_cast<KestoHomeOperation1Item>(item)
            || std::dynamic_pointer_cast<KestoHomeOperation2Item>(item)
            || std::dynamic_pointer_cast<KestoHomeCategoryItem>(item)
            || std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(item))
            ++head;
    return row - head;
}
