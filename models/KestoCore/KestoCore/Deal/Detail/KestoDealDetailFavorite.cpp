/*
 * Sends favourite changes of a deal page to its web model and turns the reply into tips, a change
 * notification and a result for the caller. Both callbacks hold the screen weakly and do nothing
 * once it is gone. The other functions look ids up in lists that mix numbers and texts, build a
 * page's model from its kept parameters and run a step that was waiting for the login.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "platform/foundation/NotificationCenter.h"

using namespace platform;

void KestoDetailFavoriteError(QKBaseViewCTL& screen, const QKErrorDescriptionPtr& error)
{
    showPageLoading(screen, false);
    hideLoadingView(screen);
    if (error && error->errorCode() == 401) KestoForwardSingleton::sharedInstance().openLoginPage(Value());
}

void KestoSendDetailFavoriteChange(const std::shared_ptr<QKBaseViewCTL>& screen,
    const std::shared_ptr<KestoDealDetailWebModel>& model, const KestoDetailFavoriteChange& change,
    const Value& subject, std::function<void(bool success)> done)
{
    // Without a screen or a model nothing is sent, and done is not called either.
    if (!screen || !model) return;
    // Only a removal shows the loading popup; an add runs without one.
    if (!change.add) showPopupLoadingView(*screen, std::string("取消收藏"), true);
    const std::string failureText = change.add ? "收藏失败" : "取消收藏失败";
    // The same key names the subject in the request and in the change notification.
    const char* key = change.shop ? "shop" : "deal";
    std::weak_ptr<QKBaseViewCTL> weakScreen = screen;
    auto completion = [weakScreen, change, failureText, key, subject, done](const Value& reply) {
        auto self = weakScreen.lock();
        if (!self) return;
        hideLoadingView(*self);
        // A reply that is not JSON reaches here as no dictionary: a failure.
        const int status = reply["status"].intValue();
        // The status is read from the reply's body. A removal succeeds only with 201. An add also
        // passes with a dealId in the reply, or with 409 if conflictIsSuccess is set.
        bool success = status == 201;
        if (change.add) success = success || !reply["dealId"].isNilOrNull() || (change.conflictIsSuccess && status == 409);
        if (success) {
            if (change.successTip) showTextTip(*self, change.successTip);
            NotificationCenter::defaultCenter().postNotificationName(
                change.shop ? KestoFavoriteShopDidChangeNotification : KestoFavoriteDealDidChangeNotification, nullptr,
                Value::dictionary({{key, subject}}));
        } else {
            const auto message = reply["message"].optionalString();
            showTextTip(*self, message ? *message : failureText);
        }
        if (done) done(success);
    };
    auto failure = [weakScreen, failureText, done](const QKErrorDescriptionPtr& error) {
        auto self = weakScreen.lock();
        if (!self) return;
        KestoDetailFavoriteError(*self, error);
        // For 401 the login screen is already opening, so no failure tip is shown; done(false)
        // still runs.
        if (!error || error->errorCode() != 401) showTextTip(*self, failureText);
        if (done) done(false);
    };
    auto params = makeDictionary({{key, subject}});
    if (change.shop) {
        if (change.add)
            model->addShopConcern(params, completion, failure);
        else
            model->deleteShopConcern(params, completion, failure);
    } else {
        if (change.add)
            model->addFavorite(params, completion, failure);
        else
            model->deleteFavorite(params, completion, failure);
    }
}

// Converts each entry with longLongValue, without the check for a complete number that the other
// overload makes.
bool KestoIdListContains(const ArrayPtr& ids, std::int64_t id)
{
    if (!ids) return false;
    for (const Value& each : *ids)
        if (each.longLongValue() == id) return true;
    return false;
}

namespace {

// The integer an id stands for: a whole number, or a text that is one in full.
std::optional<std::int64_t> idNumber(const Value& id)
{
    if (id.isNumber()) {
        const double number = id.doubleValue();
        // The bound keeps the cast within 64 bits, and the negated comparison also turns away NaN.
        // 12.0 gives 12, 12.5 gives nothing.
        if (!(std::fabs(number) < 9e18) || number != std::trunc(number)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (!id.isString()) return std::nullopt;
    const std::string& text = id.stringValue();
    std::int64_t number = 0;
    // The whole text has to be consumed: "42" gives 42, while "42a", " 42" and numbers too large
    // for 64 bits give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

} // namespace

bool KestoIdListContains(const ArrayPtr& ids, const Value& id)
{
    if (!ids) return false;
    // Parsed once, and it decides the kind of match: "007" finds the number 7, while "a1" finds
    // only the text "a1".
    const auto number = idNumber(id);
    for (const Value& each : *ids) {
        if (number) {
            if (idNumber(each) == number) return true;
        } else if (id.isString() && each.isString() && each.stringValue() == id.stringValue()) {
            return true;
        }
    }
    return false;
}

// Reads dealDic without a check, so it must not be null.
std::shared_ptr<KestoDealDetailWebModel> KestoDealDetailModelFor(const DictionaryPtr& dealDic)
{
    auto model = std::make_shared<KestoDealDetailWebModel>();
    model->deal = dealDic->objectForKey("deal").objectAs<KestoDealVo>();
    model->setDealDetailFrom(dealDic->objectForKey("pageFrom").intValue());
    model->categoryId = dealDic->objectForKey("cId").optionalString();
    model->sortId = dealDic->objectForKey("sortId").optionalString();
    return model;
}

void KestoKeepDealParameters(const DictionaryPtr& dealDic, const Value& params)
{
    if (!params.isDictionary()) return;
    for (const auto& [key, value] : *params.dictionary())
        dealDic->setObject(key, value);
}

void KestoRunWaitingStep(std::function<void()>& step)
{
    if (!step) return;
    // Moved out and cleared before the call, so the step may store a new waiting step without
    // losing it, and a repeated call finds nothing to run.
    auto waiting = std::move(step);
    step = nullptr;
    waiting();
}
