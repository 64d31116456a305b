/*
 * Sets and cancels start-sell reminders for a page, with the shared store as the only state. A
 * request is first checked for its three texts, then sent by its "cmd" to the set or the cancel
 * path, and both paths look the deal up in the store before changing it. The resulting number goes
 * back to the page as text.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5StartSellingReminderCommand.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"

using namespace platform;

namespace {

// The store is searched by number, so the page's text id is converted: "7" becomes 7.
std::shared_ptr<KestoDealVo> reminderDeal(const std::string& dealId, const std::string& beginTime)
{
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = Value(dealId).intValue();
    deal->beginTime = beginTime;
    return deal;
}

} // namespace

std::shared_ptr<KestoH5StartSellingReminderCommand> KestoH5StartSellingReminderCommand::make(
    const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5StartSellingReminderCommand>(bridge);
}

void KestoH5StartSellingReminderCommand::registerHandler()
{
    registerOwnHandler<KestoH5StartSellingReminderCommand>("set_alarm",
        [](KestoH5StartSellingReminderCommand&, const std::optional<std::string>& data, ResponseCallback reply) {
            reply(Value(std::to_string(handleReminderUserMessage(argumentObject(data)))));
        });
}

int KestoH5StartSellingReminderCommand::handleReminderUserMessage(const Value& argument)
{
    // Members that are not texts count as missing.
    const auto cmd = argument.objectForKey("cmd").optionalString();
    const auto dealId = argument.objectForKey("id").optionalString();
    const auto beginTime = argument.objectForKey("begin_time").optionalString();
    // Applies to a cancel too: it must bring a begin time even though the stored one takes
    // precedence. An id sent as the number 9 instead of "9" counts as missing and gives 0.
    if (!cmd || !dealId || !beginTime || cmd->empty() || dealId->empty() || beginTime->empty()) return 0;
    if (*cmd == "set_alarm") return settingStartSellingReminder(*dealId, *beginTime);
    if (*cmd == "cancel_alarm") return cancelStartSellingReminder(*dealId, *beginTime);
    return 0;
}

int KestoH5StartSellingReminderCommand::settingStartSellingReminder(
    const std::string& dealId, const std::string& beginTime)
{
    auto deal = reminderDeal(dealId, beginTime);
    auto& store = KestoStartSellSingleton::sharedInstance();
    // Looked up before the time is checked, so a deal that already has a reminder answers 2
    // whatever begin time is sent, and its stored time stays.
    if (!store.getStartSellByDealId(deal->dealId).isNilOrNull()) return 2;
    // The time must lie ahead and outside the five-minute window: 301 s ahead is stored, while 300
    // s ahead, a past time and a text that is no date give 0.
    if (CompareNowDate(beginTime) != 1 || CompareDateIn5Minutes(beginTime)) return 0;
    store.saveStartSell(deal);
    return 1;
}

int KestoH5StartSellingReminderCommand::cancelStartSellingReminder(
    const std::string& dealId, const std::string& beginTime)
{
    // Starts with the page's begin time, which remains in use only if the stored record has no
    // "remindTime" text.
    auto deal = reminderDeal(dealId, beginTime);
    auto& store = KestoStartSellSingleton::sharedInstance();
    const Value stored = store.getStartSellByDealId(deal->dealId);
    if (stored.isNilOrNull()) return 0;
    // The stored begin time names the notification to cancel; the page's may differ.
    if (auto remindTime = stored["remindTime"].optionalString()) deal->beginTime = *remindTime;
    store.deleteStartSell(deal);
    return 1;
}
