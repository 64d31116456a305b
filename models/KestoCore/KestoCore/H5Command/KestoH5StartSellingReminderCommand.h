#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

// "set_alarm": sets or cancels the start-sell reminder of a deal in the client's store
// and answers at once: "0" nothing done, "1" done, "2" a reminder was already set.
// Main thread.
class KestoH5StartSellingReminderCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5StartSellingReminderCommand> make(
        const std::shared_ptr<platform::ScriptBridge>& bridge);
    using KestoH5BaseCommand::KestoH5BaseCommand;

    void registerHandler() override;

    // The answer to a request's members {"cmd", "id", "begin_time"}.
    static int handleReminderUserMessage(const platform::Value& argument);
    // 2 when the deal has a reminder, 1 when a begin time more than 300 s ahead was
    // stored, else 0.
    static int settingStartSellingReminder(const std::string& dealId, const std::string& beginTime);
    // 1 when the deal's reminder was removed, 0 when it had none.
    static int cancelStartSellingReminder(const std::string& dealId, const std::string& beginTime);
};
