#include "framework/QKSDK/QKIM/Common/QKIMManage.h"

#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"

namespace {

bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

QKIMManage::QKIMManage(Private) { }

QKIMManage::~QKIMManage()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QKIMManage& QKIMManage::sharedInstance()
{
    return platform::Singleton<QKIMManage>::shared();
}

std::shared_ptr<QKIMManage> QKIMManage::makeSingleton()
{
    auto manager = std::make_shared<QKIMManage>(Private {});
    std::weak_ptr<QKIMManage> weak = manager;
    platform::NotificationCenter::defaultCenter().addObserver(manager,
        platform::ApplicationDidBecomeActiveNotification, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->appActivate();
        });
    return manager;
}

void QKIMManage::setXmppStream(std::shared_ptr<QKIMStream> stream)
{
    if (xmppStream_) xmppStream_->setDelegate({});
    xmppStream_ = std::move(stream);
    if (xmppStream_) xmppStream_->setDelegate(std::weak_ptr<QKIMStreamDelegate>(sharedAs<QKIMManage>()));
}

bool QKIMManage::isConnected() const
{
    return xmppStream_ && xmppStream_->isConnected();
}

void QKIMManage::autoConnect()
{
    if (!xmppStream_) return;
    if (!hasText(xmppStream_->myJID()) || !hasText(password_) || !hasText(token_)) return;
    if (xmppStream_->isConnected() || !enableAutoConnect_) return;
    // A refusal here is not reported: the next trigger simply tries again.
    (void)xmppStream_->connectWithoutTimeout();
}

void QKIMManage::disconnect(ConnectCallback block)
{
    connectCallback_ = std::move(block);
    if (isConnected()) {
        xmppStream_->sendPresence(std::string("unavailable"));
        xmppStream_->disconnectAfterSending();
        return;
    }
    completePending(nullptr);
}

void QKIMManage::appActivate()
{
    autoConnect();
}

void QKIMManage::xmppStreamWasToldToDisconnect()
{
    auto result = std::make_shared<QKIMConnectResultVo>();
    result->message = "断开连接";
    completePending(std::move(result));
}

void QKIMManage::xmppStreamDidDisconnect(const std::optional<std::string>& error)
{
    auto result = std::make_shared<QKIMConnectResultVo>();
    result->message = error.value_or("");
    completePending(std::move(result));
}

void QKIMManage::completePending(std::shared_ptr<QKIMConnectResultVo> result)
{
    // Cleared before the call, so a completion that connects or disconnects again
    // installs its own pending completion.
    ConnectCallback callback = std::move(connectCallback_);
    connectCallback_ = nullptr;
    if (callback) callback(std::move(result));
}
