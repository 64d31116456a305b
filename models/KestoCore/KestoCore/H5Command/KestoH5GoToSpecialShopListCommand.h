/*
 * Declares the command that takes a page to the special shop list; it adds one handler and keeps
 * no state of its own.
 */
#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// "goto_speciallist": the category page in coupon mode.
class KestoH5GoToSpecialShopListCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5GoToSpecialShopListCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;
};
