/*
 * Builds the head rows above the paged deals and keeps the fitting-room entrance row in step with
 * the last usable reply. Both forms of wrapperItems let the base class build the list first and
 * place the entrance afterwards, because its place is found from the rows already there. The
 * entrance is held apart from the list, so it survives a rebuild and can wait until an operation
 * row exists to sit under. Banners reach the home screen through the delegate.
 */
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

using platform::Value;

namespace {

// An entrance counts only with a non-empty picture address. This one test decides both whether a
// reply is kept and whether a row is shown, so the two cannot drift apart.
bool hasPicture(const std::shared_ptr<KestoVirtualFittingEntranceItem>& entrance)
{
    return entrance && entrance->dealVo && entrance->dealVo->imageBigUrl
        && !entrance->dealVo->imageBigUrl->empty();
}

} // namespace

KestoHomeModel::KestoHomeModel()
    : wirelessService_(std::make_shared<KestoWirelessService>())
    , operationModel_(std::make_shared<KestoHomeOperationModel>())
    , categoryModel_(std::make_shared<KestoHomeCategoryModel>())
{
}

KestoHomeModel::~KestoHomeModel() = default;

void KestoHomeModel::wrapperItems(const Value& result)
{
    KestoHomePageModel::wrapperItems(result);
    wrapperVirtualFittingEntrance();
}

void KestoHomeModel::wrapperItems()
{
    KestoHomePageModel::wrapperItems();
    wrapperVirtualFittingEntrance();
}

// It appends without clearing, so calling it on a list that already has head rows would add a
// second set. A group without rows gets no separator either, which keeps two lines from meeting.
void KestoHomeModel::wrapperTagItems()
{
    items().push_back(bannerItem());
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

void KestoHomeModel::bannersDidLoad()
{
    // The delegate may be a plain list delegate; the cast then gives null and the banners are not
    // announced.
    if (auto home = std::dynamic_pointer_cast<KestoHomeModelDelegate>(delegate()))
        home->homeModel(*this, bannerItem()->bannerArray);
}

void KestoHomeModel::loadVirtualFittingEntranceItem(const platform::DictionaryPtr& params,
    Completion completion, std::function<void(const QKErrorDescriptionPtr&)> failure)
{
    wirelessService_->removeAllRequestFromArray();
    // The callbacks hold the model weakly, so a pending request does not keep it alive. Once it is
    // gone, neither completion nor failure is called.
    auto weakSelf = weakAs<KestoHomeModel>();
    wirelessService_->getVirtualFittingEntrance(
        params,
        [weakSelf, completion](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto entrance = std::make_shared<KestoVirtualFittingEntranceItem>();
            const Value list = result["items"];
            if (list.isArray() && list.count() > 0) entrance->dealVo = list[0].objectAs<KestoBannerVo>();
            // A reply without a usable picture clears the held entrance, and the call below then
            // takes the row away. The failure path touches neither, so the old entrance stays.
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
        // An entrance already in the list is swapped in its own slot; no row is added, so the rows
        // below keep their indexes.
        const int shown = findL<KestoVirtualFittingEntranceItem>();
        if (shown >= 0) {
            rows[static_cast<std::size_t>(shown)] = virtualFittingEntranceItem_;
            return;
        }
        // Only ever under the large operation row, before its separator.
        const int large = findL<KestoHomeOperation2Item>();
        // Without a large operation row the entrance stays held but unshown until a later rebuild
        // calls this again.
        if (large <= 0) return;
        const auto after = static_cast<std::size_t>(large) + 1;
        // The row after the large one must be its separator. In banner, category, line, small,
        // large, line, the large row is 4 and the separator 5; the new line goes in at 5, the
        // entrance at 6, and the old separator moves to 7.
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
                // A reverse iterator's base lies one element further on, so next(it).base() points
                // at the matched row itself. The erase invalidates the iterators, hence the return
                // straight after it.
                rows.erase(std::next(it).base());
                return;
            }
    };
    removeLast([](const std::shared_ptr<platform::Object>& row) {
        return static_cast<bool>(std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(row));
    });
    // The line is known by its type, so the ordinary separators of the other groups stay. When
    // neither row is present, both passes change nothing.
    removeLast([](const std::shared_ptr<platform::Object>& row) {
        auto line = std::dynamic_pointer_cast<KestoBlankItem>(row);
        return line && line->blankItemType == entranceSeparatorType;
    });
}

// The banner and the separators do not count. A list with category, both operation rows and the
// entrance therefore has four counted head rows, and three once the entrance is removed.
bool KestoHomeModel::isHeadRowCounted(const std::shared_ptr<platform::Object>& item) const
{
    return std::dynamic_pointer_cast<KestoHomeOperation1Item>(item)
        || std::dynamic_pointer_cast<KestoHomeOperation2Item>(item)
        || std::dynamic_pointer_cast<KestoHomeCategoryItem>(item)
        || std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(item);
}
