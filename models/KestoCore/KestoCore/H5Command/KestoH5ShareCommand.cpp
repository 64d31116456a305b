/*
 * Opens the share sheet for a page, or lets the host screen run its own share when the page names
 * nothing. The registered handler chooses between the two by whether the argument is empty; the
 * sheet path builds a share record from the argument, passes it on through the forward singleton,
 * and reports the outcome through a callback. The host is copied at registration, so
 * setController() has to come before registerHandler().
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5ShareCommand.h"

#include "framework/Core/QKAdditions.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

using namespace platform;

std::shared_ptr<KestoH5ShareCommand> KestoH5ShareCommand::make(const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5ShareCommand>(bridge);
}

void KestoH5ShareCommand::registerHandler()
{
    auto bridge = javascriptBridge();
    if (!bridge) return;
    // Weak, so that the handler kept by the bridge does not keep the command alive.
    // shared_from_this() needs the command to be owned by a shared_ptr, as make() ensures.
    std::weak_ptr<KestoH5ShareCommand> weak
        = std::static_pointer_cast<KestoH5ShareCommand>(shared_from_this());
    std::weak_ptr<ViewController> controller = controller_;
    bridge->registerHandler("openShareDialog",
        [weak, controller](const std::optional<std::string>& data, ResponseCallback reply) {
            auto self = weak.lock();
            if (!self) return;
            if (data && !data->empty()) {
                self->openSharePage(data, std::move(reply));
                return;
            }
            // The cast gives null both when the host is gone and when it has no share of its own;
            // the call then does nothing.
            if (auto handler = std::dynamic_pointer_cast<KestoH5ShareHandler>(controller.lock()))
                handler->handleShare();
        });
}

std::shared_ptr<KestoShareVo> KestoH5ShareCommand::shareVoWithArgument(const Value& argument)
{
    auto share = std::make_shared<KestoShareVo>();
    share->shareUrl = objectForKey(argument, "out_url").optionalString();
    share->message = objectForKey(argument, "content").optionalString();
    share->title = objectForKey(argument, "title").optionalString();
    share->imageNormal = objectForKey(argument, "pic_url").optionalString();
    // An absent text prints as nothing rather than as "(null)".
    share->messageSuffix = stringWithFormat("%@ .....", share->message.value_or(""));
    share->needAppendMorvelDownload = false;
    share->appTitle = "奎拉";
    // A missing part counts as empty but the space stays: content "三" without "out_url" gives "三
    // ".
    share->previewText = stringWithFormat("%@ %@", share->message.value_or(""), share->shareUrl.value_or(""));
    return share;
}

void KestoH5ShareCommand::openSharePage(const std::optional<std::string>& data, ResponseCallback reply)
{
    const Value argument = KestoUtil::jsonDict(data.value_or(""));
    auto share = shareVoWithArgument(argument);
    const std::string methods = KestoShareSocialBVO::defaultShareMethod();
    if (split(methods, ",").empty()) return;
    std::optional<std::string> source;
    const Value ga = objectForKey(argument, "_ga");
    // "_ga" is optional and may be of another type; only a dictionary is searched for the source.
    if (ga.isDictionary()) source = objectForKey(ga, "share_source").optionalString();
    Value params = Value::dictionary({
        {"shareVo", Value(share)},
        {"shareMethod", Value(methods)},
        {"showTip", Value(false)},
    });
    // Without a source the key is left out altogether.
    if (source) params.dictionaryPtr()->setObject("share_source", Value(*source));
    KestoForwardSingleton::sharedInstance().forward().openSharePage(params, [reply](const Value& result) {
        // The page's code is the reverse of the flag: "successful" 1 becomes 0, while 0 becomes 1.
        if (reply) reply(Value(result["successful"].intValue() > 0 ? 0 : 1));
    });
}
