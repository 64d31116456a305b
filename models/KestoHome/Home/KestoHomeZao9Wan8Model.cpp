/*
 * Fetches the sale window and decides whether the strip is due. A reply goes through
 * wrapperZao9Wan8 before the completion runs, so the caller can read the flag and text there. The
 * time the strip was last due is kept in UserDefaults, so the rule holds across launches.
 */
#include "models/KestoHome/Home/KestoHomeZao9Wan8Model.h"

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

using namespace platform;

namespace {

constexpr const char* windowFormat = "yyyy-MM-dd HH:mm:ss";

std::string dayOf(Date date)
{
    return DateFormatter("yyyyMMdd").stringFromDate(date);
}

} // namespace

KestoHomeZao9Wan8Model::KestoHomeZao9Wan8Model()
    : zaoJiuWanBaService_(std::make_shared<KestoWirelessService>())
{
}

void KestoHomeZao9Wan8Model::getZaoJiuWanBa(
    const DictionaryPtr& params, Completion completion, Failure failure)
{
    zaoJiuWanBaService_->removeAllRequestFromArray();
    std::weak_ptr<KestoHomeZao9Wan8Model> weakSelf = sharedAs<KestoHomeZao9Wan8Model>();
    zaoJiuWanBaService_->getZaoJiuWanBa(
        params,
        [weakSelf, completion](const Value& reply) {
            // The completion runs even when the model is gone; only the parsing needs it alive.
            if (auto self = weakSelf.lock()) self->wrapperZao9Wan8(reply);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoHomeZao9Wan8Model::wrapperZao9Wan8(const Value& reply)
{
    // Cleared first, so each early return below leaves the strip not due.
    needShowZao9_ = false;
    const Value texts = reply["text"];
    if (!texts.isArray() || texts.count() == 0) return;
    zao9Text1_ = texts[0]["content"].optionalString();
    zao9BeginTime_ = KestoUtil::dateFromString(reply["begin_time"].stringValue(), windowFormat);
    zao9EndTime_ = KestoUtil::dateFromString(reply["end_time"].stringValue(), windowFormat);

    auto& defaults = UserDefaults::standard();
    const std::optional<Date> last = defaults.objectForKey(KestoHomeModelZao9LastShow).date();
    const Date now = Date::now();
    bool due = !last || dayOf(*last) != dayOf(now);
    // Shown today already: due again only outside the window sent now. A window whose
    // dates do not parse bounds nothing on that side.
    if (!due) due = (zao9BeginTime_ && *last < *zao9BeginTime_) || (zao9EndTime_ && *last > *zao9EndTime_);
    if (!due) return;
    needShowZao9_ = true;
    // Stored when found due, so a second reply for the same window returns above.
    defaults.setObject(Value(now), KestoHomeModelZao9LastShow);
    defaults.synchronize();
}
