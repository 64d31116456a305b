#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "platform/foundation/NotificationCenter.h"

class KestoBaseWebVCL;

// "user_rank": the member rank; "set_useraddress": the user picks an address (or creates
// one) and the page reloads with it; "get_location", "get_locationv2": the province (and
// city) of the device's position. While it lives it hears the address edit screen's
// notification: a new address reloads the page that asked. Main thread.
class KestoH5UserCommand : public KestoH5BaseCommand {
public:
    // initWithJavaScriptBridge:sourceController: the host held weakly.
    static std::shared_ptr<KestoH5UserCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge, std::weak_ptr<KestoBaseWebVCL> sourceCtl);
    using KestoH5BaseCommand::KestoH5BaseCommand;
    ~KestoH5UserCommand() override;

    void registerHandler() override;

    std::shared_ptr<KestoBaseWebVCL> sourceCtl() const { return sourceCtl_.lock(); }
    void setSourceCtl(std::weak_ptr<KestoBaseWebVCL> host) { sourceCtl_ = std::move(host); }
    const std::optional<std::string>& reloadUrl() const { return reloadUrl_; }
    void setReloadUrl(std::optional<std::string> url) { reloadUrl_ = std::move(url); }

    void userAddressRegister(const std::optional<std::string>& data, ResponseCallback reply);
    void receiveWebAddressTip(const platform::Notification& notification);

    // "{"rank":N}": N the member grade less one (a grade of 0 or below is passed on).
    static std::string userRank();
    // The replies of the two location handlers, written by the JSON writer: "pvcid" of
    // the first a number when the id is all digits, else a text.
    static std::string locationReply(const platform::Value& location);
    static std::string locationReplyV2(const platform::Value& location);

private:
    void reloadHost(const std::string& address);

    std::weak_ptr<KestoBaseWebVCL> sourceCtl_;
    std::optional<std::string> reloadUrl_;
};
