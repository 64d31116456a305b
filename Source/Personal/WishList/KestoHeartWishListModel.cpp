/*
 * Turns the service's reply into table rows. The wishes are kept in one flat list, which is split
 * into rows of bubble widths, and each row becomes an item with its wishes, widths and select
 * states. The flat list and the rows hold the same wish objects, so a flag set through a row
 * counts when the flat list is filtered on deletion. Laying out appends to the rows, so loading
 * and deleting empty them first.
 */
#include "Source/Personal/WishList/KestoHeartWishListModel.h"

#include <algorithm>

#include "Source/Personal/WishList/KestoHeartWishListItem.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"

using platform::Value;

namespace {

constexpr double lineHeight = 25;
constexpr double rowMargin = 20;
constexpr double bubbleGap = 25;
constexpr double narrowestBubble = 80;

double measured(const std::optional<std::string>& text)
{
    // A missing text measures 0, which bubbleWidth turns into the narrowest bubble, so a wish
    // without a word still takes a place in its row.
    if (!text) return 0;
    return platform::sizeWithFont(*text, platform::Font::systemFont(14), {platform::kUnbounded, lineHeight})
        .width;
}

} // namespace

KestoHeartWishListModel::KestoHeartWishListModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    wrapperHeartList_.reserve(20);
}

void KestoHeartWishListModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    // On page one the old rows go before the request, so a failure leaves none; on a later page
    // they stay until a reply arrives.
    if (pageNumber() <= 1) items().clear();
    auto weakSelf = weakAs<KestoHeartWishListModel>();
    dealService_->getHeartWishList(
        std::make_shared<platform::Dictionary>(params),
        [weakSelf, completion](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->items().clear();
            self->wrapperItems(reply);
            if (completion) completion(nullptr);
        },
        [weakSelf, failure](const QKErrorDescriptionPtr& error) {
            if (weakSelf.lock() && failure) failure(error);
        });
}

void KestoHeartWishListModel::wrapperItems(const Value& reply)
{
    const platform::Array* found = reply["item"].array();
    if (!found) return;
    items2_.clear();
    for (const Value& element : *found)
        if (auto wish = element.objectAs<KestoHeartWishBVO>()) items2_.push_back(wish);
    wrapperHeartWish(items2_);
}

double KestoHeartWishListModel::screenWidth()
{
    if (QKIsIPhone6()) return 375;
    if (QKIsIPhone6Plus()) return 414;
    return 320;
}

double KestoHeartWishListModel::bubbleWidth(const std::optional<std::string>& keyword)
{
    static const double reference = measured(std::string("心愿单"));
    const double width = measured(keyword);
    // The width jumps at the reference: with a reference of 42, a text of 42 gives 80 and a text
    // of 98 gives 98 - 42 + 83 = 139.
    return width <= reference ? narrowestBubble : width - reference + 83;
}

void KestoHeartWishListModel::wrapperHeartWish(const Wishes& wishes)
{
    wrapperHeartList_.clear();
    const double limit = screenWidth();
    // Greedy: a wish that does not fit opens the next row, and a row is never empty.
    double used = 0;
    for (const auto& wish : wishes) {
        const double width = bubbleWidth(wish ? wish->keyword : std::nullopt);
        // The margin counts once per row and the gap before each further bubble. At 320, bubbles
        // of 80 bring the used width to 100, 205 and 310; a fourth would need 415 and so starts a
        // new row.
        if (!wrapperHeartList_.empty() && !wrapperHeartList_.back().empty()
            && used + bubbleGap + width <= limit) {
            wrapperHeartList_.back().push_back(width);
            used += bubbleGap + width;
            continue;
        }
        // The first width of a row is not held against the limit, so a word wider than the screen
        // gets a row to itself.
        wrapperHeartList_.push_back({width});
        used = rowMargin + width;
    }
    // Runs on across the rows to pair widths with wishes again. This holds because the loop above
    // adds exactly one width per wish, null ones included, in list order.
    std::size_t next = 0;
    for (const auto& widths : wrapperHeartList_) {
        auto item = std::make_shared<KestoHeartWishListItem>();
        for (std::size_t i = 0; i < widths.size(); ++i)
            item->heartWishVoArray.push_back(wishes[next++]);
        item->heartWishWidthArray = widths;
        item->heartWishSelectStatusArray.assign(widths.size(), KestoHeartWishListItem::notSelected);
        item->vcl = vcl_;
        items().push_back(item);
    }
}

void KestoHeartWishListModel::selectAllOrCancelAllAction(bool select, const Completion& completion)
{
    for (const auto& object : items()) {
        auto row = std::dynamic_pointer_cast<KestoHeartWishListItem>(object);
        if (!row) continue;
        for (std::size_t i = 0; i < row->heartWishVoArray.size(); ++i) {
            // The flag on the wish decides what is deleted, and the row's status is a second
            // record of the same choice, so both must change together.
            if (row->heartWishVoArray[i]) row->heartWishVoArray[i]->selectFlag = select;
            if (i < row->heartWishSelectStatusArray.size())
                row->heartWishSelectStatusArray[i]
                    = select ? KestoHeartWishListItem::selected : KestoHeartWishListItem::notSelected;
        }
    }
    if (completion) completion(nullptr);
}

bool KestoHeartWishListModel::canPerformDeleteAction() const
{
    return !fetchDeleteElements().empty();
}

KestoHeartWishListModel::Wishes KestoHeartWishListModel::fetchDeleteElements() const
{
    Wishes chosen;
    for (const auto& object : items())
        if (auto row = std::dynamic_pointer_cast<KestoHeartWishListItem>(object))
            for (const auto& wish : row->heartWishVoArray)
                if (wish && wish->selectFlag) chosen.push_back(wish);
    return chosen;
}

void KestoHeartWishListModel::deleteAction(const Completion& completion)
{
    const auto before = items2_.size();
    std::erase_if(items2_, [](const auto& wish) { return wish && wish->selectFlag; });
    if (items2_.size() == before) return;
    items().clear();
    // The new rows start as not selected, which agrees with the wishes left, since the flagged
    // ones have just gone.
    if (!items2_.empty()) wrapperHeartWish(items2_);
    if (completion) completion(nullptr);
}

void KestoHeartWishListModel::addHeartWishAction(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    dealService_->getHeartWishCreate(params, std::move(completion), std::move(failure));
}

void KestoHeartWishListModel::addSomeAction(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    dealService_->getHeartWishCreateAllWish(params, std::move(completion), std::move(failure));
}

void KestoHeartWishListModel::deleteSomeAction(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    dealService_->getHeartWishDeleteAllWish(params, std::move(completion), std::move(failure));
}

platform::Size KestoHeartWishListModel::dynamicWidth(
    double height, const platform::Font& font, const std::optional<std::string>& text)
{
    const std::string measuredText = text && !text->empty() ? *text : std::string(" ");
    platform::Size size = platform::sizeWithFont(measuredText, font, {platform::kUnbounded, height});
    size.width = std::max(size.width, narrowestBubble);
    return size;
}

platform::DictionaryPtr KestoHeartWishBatchParameters(const std::vector<std::string>& words)
{
    auto params = platform::makeDictionary();
    // Numbering starts at 1, and an empty list gives an empty dictionary.
    for (std::size_t i = 0; i < words.size(); ++i)
        params->setObject(platform::stringWithFormat("key_word%d", static_cast<int>(i + 1)), Value(words[i]));
    return params;
}
