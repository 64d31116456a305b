#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

class KestoOperationalWebVCL;

// "favorite" and "getfav_status": the page's wish goes to the host screen, which owns
// the deal and its favourite logic and answers a change later through the kept
// callback ("1" done, "0" failed); "getfav_status" is answered at once when the host
// can tell. Main thread.
class KestoH5FavoriteCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5FavoriteCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;

    std::shared_ptr<KestoOperationalWebVCL> controller() const { return controller_.lock(); }
    void setController(const std::shared_ptr<KestoOperationalWebVCL>& controller)
    {
        controller_ = controller;
    }
    // The latest call's callback; the host answers a favourite change through it.
    const ResponseCallback& handleFavoriteCallbadk() const { return handleFavoriteCallbadk_; }
    void setHandleFavoriteCallbadk(ResponseCallback callback)
    {
        handleFavoriteCallbadk_ = std::move(callback);
    }

private:
    std::weak_ptr<KestoOperationalWebVCL> controller_;
    ResponseCallback handleFavoriteCallbadk_;
};
