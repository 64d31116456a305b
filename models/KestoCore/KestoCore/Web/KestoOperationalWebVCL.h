#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"
#include "platform/ui/ScriptBridge.h"

class KestoH5FavoriteCommand;

// The web screen that hosts the script bridge: eight handlers of its own ("get_allmethod",
// "openWX", "toast", "dialog", "dialogv2", "get_nativeinfo", "loadingbar", "refresh"),
// one command object per feature group, the page's say in the back button, and a reload
// on every return once the page asked for it. Only pages on the service's own hosts
// reach the handlers. Main thread.
class KestoOperationalWebVCL : public KestoBaseWebVCL, public EFAlertViewDelegate {
public:
    using ResponseCallback = platform::ScriptBridge::ResponseCallback;

    explicit KestoOperationalWebVCL(MakeKey key);
    ~KestoOperationalWebVCL() override;

    // Whether a page at the address is one of the service's: it begins with a base
    // address of the host table (the outside sites of the table excepted), followed by
    // nothing, "/", "?" or "#".
    static bool isServiceAddress(const std::string& address);
    // The names "get_allmethod" lists.
    static const std::vector<std::string>& supportedMethods();
    // The reply of "get_nativeinfo": every value a JSON string.
    static std::string nativeInfo();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Asks the page first when it defines $.calljs.goback; the screen then leaves only
    // when the page answers true. Returns nullptr: the back step runs once the page
    // has answered.
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

    void registerLocalHandler();

    // The favourite steps of a host that shows one deal (the favourite command asks
    // them): add and delete answer later through the command's kept callback; a host
    // that shows no deal does nothing and cannot tell (nullopt).
    virtual void addFavorite() { }
    virtual void deleteFavorite() { }
    virtual std::optional<bool> isAddedToFavorite() const { return std::nullopt; }

    const std::shared_ptr<platform::ScriptBridge>& javascriptBridge() const { return javascriptBridge_; }
    bool goBackRefresh() const { return goBackRefresh_; }
    void setGoBackRefresh(bool refresh) { goBackRefresh_ = refresh; }

    // The commands, in the order the host makes them; a command of a group the client
    // does not have yet stays empty.
    std::shared_ptr<KestoH5FavoriteCommand> favoriteCommand() const;
    const std::shared_ptr<KestoH5BaseCommand>& payCommand() const { return payCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& shareCommand() const { return shareCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& userCommand() const { return userCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& openPageCommand() const { return openPageCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& loginCommand() const { return loginCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& backReloadCommand() const { return backReloadCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& goToHomePageCommand() const { return goToHomePageCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& networkStatusCommand() const { return networkStatusCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& cameraCommand() const { return cameraCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& uploadCommand() const { return uploadCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& openIMCommand() const { return openIMCommand_; }
    const std::shared_ptr<KestoH5BaseCommand>& shopList() const { return shopList_; }
    const std::shared_ptr<KestoH5BaseCommand>& destoryHistoryCommand() const
    {
        return destoryHistoryCommand_;
    }

    // The acknowledgement of a message sent without a handler name.
    static constexpr const char* defaultReply = "Response for message from ObjC";

private:
    void supportHandler();
    void registerWeiXinHandler();
    void registerToastHandler();
    void registerAlertHandler();
    void registerLoadingbarHandler();
    void registerGoBackRefreshHandler();
    void showDialog(const platform::Value& argument, bool withTitle, ResponseCallback reply);
    void runBackStep(bool animated);

    std::shared_ptr<platform::ScriptBridge> javascriptBridge_;
    bool goBackRefresh_ = false;
    ResponseCallback alertCallback_, alertCallbackv2_;
    std::shared_ptr<EFAlertView> alert_, alertv2_;
    std::shared_ptr<platform::AlertView> installAlert_;
    std::shared_ptr<KestoH5BaseCommand> payCommand_, shareCommand_, userCommand_, openPageCommand_,
        loginCommand_, backReloadCommand_, favoriteCommand_, goToHomePageCommand_,
        startSellingReminderCommand_, networkStatusCommand_, cameraCommand_, uploadCommand_, openIMCommand_,
        shopList_, destoryHistoryCommand_;
};
