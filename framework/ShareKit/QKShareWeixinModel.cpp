/*
 * Shares a record as a web-page card through the chat app. A send checks the record, downloads the
 * picture on a background queue, returns to the main thread to fit the thumbnail, and then hands
 * over the card. Handing it over does not end the send: the "hideLoading" result keeps the blocks
 * until the app's answer arrives as a notification and is turned into the final result. Errors
 * before that point end the send at once.
 */
#include "framework/ShareKit/QKShareWeixinModel.h"

#include "framework/Core/ImageHelper.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Queues.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageOps.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Application.h"

using namespace platform;

std::shared_ptr<QKShareWeixinModel> QKShareWeixinModel::make(std::optional<std::string> appId,
    std::optional<std::string> appKey, std::optional<std::string> appSecretKey,
    std::optional<std::string> callBackUrl)
{
    // The observer needs a weak pointer to a finished object, which a constructor cannot supply. A
    // model built without make() can send but does not hear the app's answer.
    auto model = std::make_shared<QKShareWeixinModel>(
        std::move(appId), std::move(appKey), std::move(appSecretKey), std::move(callBackUrl));
    std::weak_ptr<QKShareWeixinModel> weak = model;
    NotificationCenter::defaultCenter().addObserver(
        model, QKVAppWeixinDidResponseNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->onResp(n);
        });
    return model;
}

QKShareWeixinModel::~QKShareWeixinModel()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The alert may still be on screen when the model goes, so its delegate is detached.
    if (installAlert_) installAlert_->setDelegate({});
}

bool QKShareWeixinModel::isWeixinInstalled() const
{
    return ChatApp::shared().isInstalled();
}

void QKShareWeixinModel::sendContent(const Value& params, Block completion, Block failure)
{
    QKShareBaseModel::sendContent(params, std::move(completion), std::move(failure));
    // Parameters that are not a dictionary leave the previous ones and their record in place, so
    // that content is sent again with the new blocks.
    if (params.isDictionary()) {
        setSendParams(params);
        setShareVo(params["shareVo"].objectAs<QKShareVo>());
    }
    if (sendParams().isNil()) return;
    if (isWeixinInstalled()) {
        sendMessage();
        return;
    }
    // Ends the send before the alert appears, with nothing to show; whatever the user then chooses
    // is not reported to the blocks.
    failureCallBack(Value());
    installAlert_ = AlertView::make(std::nullopt, std::string("您还没有安装微信，是否立即下载？"),
        std::static_pointer_cast<QKShareWeixinModel>(shared_from_this()), std::string("取消"), {"立即下载"});
    installAlert_->show();
}

void QKShareWeixinModel::alertViewClickedButtonAtIndex(AlertView&, int buttonIndex)
{
    // Button 1 is the download button; the cancel button does nothing here.
    if (buttonIndex == 1) Application::sharedApplication().openURL(ChatApp::shared().installURL());
}

std::optional<Data> QKShareWeixinModel::thumbnailData(const Data& downloaded, bool& tooLarge)
{
    tooLarge = false;
    // Data that is no picture yields nullopt with tooLarge false, which lets the card go out
    // without a thumbnail; tooLarge true stops the send instead.
    auto picture = decodeImage(downloaded);
    if (!picture) return std::nullopt;
    if (downloaded.size() <= thumbnailLimit) return downloaded;
    const double width = 100;
    // Keeps the proportions: 400 x 300 becomes 100 x 75. A width of zero would divide by zero, so
    // the height is then 100.
    const double height
        = picture->size().width > 0 ? 100 * picture->size().height / picture->size().width : 100;
    // JPEG cannot hold a side above 65,500 pixels: a picture that would need one (1 x 10,000
    // pixels is 100 x 1,000,000) is too large before anything is drawn.
    if (height > 65500) {
        tooLarge = true;
        return std::nullopt;
    }
    // The height is cut to a whole number, so 1000 x 5 gives 0.5, then 0, and is raised to 1 to
    // leave something to draw.
    auto small = scaleImage(*picture, static_cast<int>(width), std::max(1, static_cast<int>(height)));
    auto jpeg = small ? encodeJPEG(*small, 0.8) : std::nullopt;
    // A failed redraw or encoding counts as too large. The size is compared in whole kilobytes, so
    // 33,792 bytes, which is 33, is refused.
    if (!jpeg || !reducedThumbnailFits(jpeg->size())) {
        tooLarge = true;
        return std::nullopt;
    }
    return jpeg;
}

void QKShareWeixinModel::sendMessage()
{
    auto share = shareVo();
    // The message must exist but may be empty; the title is optional because the card can fall
    // back to the message.
    if (!share || !share->message) {
        failureCallBack(Value::dictionary({{"message", Value("分享内容不能为空")}}));
        return;
    }
    if (!share->shareUrl) {
        failureCallBack(Value::dictionary({{"message", Value("分享url不能为空")}}));
        return;
    }
    auto thumbnail = convertImageUrl(share->imageNormal, true);
    if (!thumbnail) thumbnail = convertImageUrl(sendParams()["imgUrlNormal"].optionalString(), true);
    if (!thumbnail) {
        // Hides the caller's loading view but keeps the blocks, which the app's answer still
        // needs.
        failureCallBack(Value::dictionary({{"hideLoading", Value("")}}));
        send(std::nullopt, {});
        return;
    }
    // A strong pointer, so the model lives through the download even if its owner lets go of it.
    auto self = std::static_pointer_cast<QKShareWeixinModel>(shared_from_this());
    dispatchAsync(DispatchQueue::global(), [self, address = *thumbnail] {
        const auto downloaded = ImageHelper::dataFromURLString(address);
        // The model and its blocks belong to the main thread, so only the download runs in the
        // background.
        dispatchMainAsync([self, address, downloaded] {
            std::optional<std::string> used;
            Data thumbnail;
            if (downloaded) {
                bool tooLarge = false;
                const auto data = thumbnailData(*downloaded, tooLarge);
                // Ends the send without a card, unlike a failed download or unreadable picture,
                // which only costs the thumbnail.
                if (tooLarge) {
                    self->failureCallBack(
                        Value::dictionary({{"message", Value("图片太大，分享图片不能超过32K")}}));
                    return;
                }
                // Address and data are set together, so the card does not name a picture whose
                // data was unusable.
                if (data) {
                    used = address;
                    thumbnail = *data;
                }
            }
            self->failureCallBack(Value::dictionary({{"hideLoading", Value("")}}));
            self->send(used, std::move(thumbnail));
        });
    });
}

void QKShareWeixinModel::send(const std::optional<std::string>& thumbnailURL, Data thumbnail)
{
    auto share = shareVo();
    if (!share) return;
    ChatApp::WebPageCard card;
    card.title = share->title.value_or(share->message.value_or(""));
    card.description = share->message.value_or("");
    card.thumbnailURL = thumbnailURL.value_or("");
    card.thumbnailData = std::move(thumbnail);
    const auto dealId = sendParams()["dealId"];
    // A deal id replaces the record's own link with a page on the mobile site's host: id 42 gives
    // a path ending in "id=42".
    card.link = dealId ? stringWithFormat("%@/hz/weixin?id=%@",
                    QKHostSettings::sharedInstance().hostForKey(QKHostKey::MobileSiteHost), dealId)
                       : share->shareUrl.value_or("");
    // Only 1 selects the moments feed; other numbers go to a chat.
    card.scene = sendParams()["WXScene"].intValue() == 1 ? ChatApp::Scene::Moments : ChatApp::Scene::Chat;
    // Success here means only that the app took the card; the outcome comes later through onResp.
    if (!ChatApp::shared().sendWebPage(card))
        failureCallBack(Value::dictionary({{"message", Value("微信调用失败")}}));
}

void QKShareWeixinModel::onResp(const Notification& notification)
{
    // The notification names no receiver, so each live model from make() gets it. One with no send
    // waiting has no stored block, and its callback does nothing.
    const auto response = notification.userInfo["resp"].objectAs<ChatApp::Response>();
    if (!response) return;
    if (std::dynamic_pointer_cast<ChatApp::SendMessageResponse>(response)) {
        // Zero completes the send. The code -2 ends it as a failure with nothing to show, and
        // other codes show a failure text.
        if (response->errCode == 0)
            completionCallBack(Value::dictionary({{"message", Value("发送成功")}}));
        else if (response->errCode == -2)
            failureCallBack(Value());
        else
            failureCallBack(Value::dictionary({{"message", Value("发送失败")}}));
    } else if (std::dynamic_pointer_cast<ChatApp::AuthResponse>(response)) {
        failureCallBack(Value::dictionary({{"message", Value("发送失败")}}));
    }
}
