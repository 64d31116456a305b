/*
 * Holds what the share channels have in common: the blocks of a request are stored in one map
 * under event names, and a result is delivered by looking its name up there. A channel first
 * stores the blocks, then does its work, then reports through the callback helpers. The first
 * result without "hideLoading" empties the map, so a request is answered at most once. Window
 * handling and picture address rules for the channels are here too.
 */
#include "framework/ShareKit/QKShareBaseModel.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;

QKShareBaseModel::QKShareBaseModel(std::optional<std::string> appId, std::optional<std::string> appKey,
    std::optional<std::string> appSecretKey, std::optional<std::string> callBackUrl)
    : appId_(std::move(appId))
    , appKey_(std::move(appKey))
    , appSecretKey_(std::move(appSecretKey))
    , callBackUrl_(std::move(callBackUrl))
{
}

void QKShareBaseModel::sendContent(const Value&, Block completion, Block failure)
{
    // Blocks still waiting from an earlier send are replaced and will not be called.
    methodHandlers_[sendCompletion] = std::move(completion);
    methodHandlers_[sendFailure] = std::move(failure);
}

void QKShareBaseModel::login(const Value&, Block completion, Block failure)
{
    methodHandlers_[loginCompletion] = std::move(completion);
    methodHandlers_[loginFailure] = std::move(failure);
}

void QKShareBaseModel::logout(const Value&, Block completion, Block failure)
{
    methodHandlers_[logoutCompletion] = std::move(completion);
    methodHandlers_[logoutFailure] = std::move(failure);
}

// Neither block is stored or called, so a caller must not wait for an answer.
void QKShareBaseModel::getUserInfo(const Value&, Block, Block) { }

void QKShareBaseModel::resetKeyWindowLevel()
{
    if (auto key = Application::sharedApplication().keyWindow()) key->setWindowLevel(WindowLevelNormal);
}

void QKShareBaseModel::popViewCTL(const std::shared_ptr<ViewController>& controller)
{
    resetKeyWindowLevel();
    auto key = Application::sharedApplication().keyWindow();
    std::shared_ptr<ViewController> presenter = key ? key->rootViewController() : nullptr;
    // A navigation controller stands for its top screen; if it has none, the controller itself
    // presents.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(presenter))
        if (auto top = navigation->topViewController()) presenter = top;
    // Follows one presented controller only, not a longer chain.
    if (presenter)
        if (auto presented = presenter->presentedViewController()) presenter = presented;
    if (presenter && controller) presenter->presentViewController(controller, true);
}

void QKShareBaseModel::callback(const std::string& event, const Value& params)
{
    auto it = methodHandlers_.find(event);
    // A late or second result finds no entry and is dropped.
    if (it == methodHandlers_.end()) return;
    // The block is copied out first because clearing the map destroys the stored one. Clearing
    // before the call also lets the block start a new request whose handlers then survive.
    Block block = it->second;
    // An ending result clears the login and logout blocks as well, not just those of its own
    // event.
    if (!params["hideLoading"]) methodHandlers_.clear();
    if (block) block(params);
}

void QKShareBaseModel::didNetworkError()
{
    failureCallBack(Value::dictionary({{"message", Value("网络错误")}}));
}

std::optional<std::string> QKShareBaseModel::convertImageUrl(
    const std::optional<std::string>& url, bool needDefaultImage) const
{
    if (!url || url->empty()) return needDefaultImage ? appIconUrl_ : std::nullopt;
    const std::string lower = asciiLowercase(*url);
    // Only the end of the address counts, so one with a query after ".webp" comes back unchanged.
    if (!hasSuffix(lower, ".webp")) return url;
    // Drops the five characters of ".webp": "a.png.webp" becomes "a.png", while "a.webp" becomes
    // "a" and gets ".jpg" below. Comparison is done in lower case, but the result keeps the
    // caller's case.
    std::string rest = url->substr(0, url->size() - 5);
    const std::string restLower = asciiLowercase(rest);
    for (const char* ending : {".jpg", ".png", ".gif", ".jpeg"})
        if (hasSuffix(restLower, ending)) return rest;
    return rest + ".jpg";
}
