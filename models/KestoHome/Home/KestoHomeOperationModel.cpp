/*
 * Turns the stored home settings into the rows the home list shows. getOperationItems reads the
 * stored slots, looks each known key up in display order and splits what it finds into a small and
 * a large row. Entries that are not dictionaries are skipped on reading.
 */
#include "models/KestoHome/Home/KestoHomeOperationModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"

using namespace platform;

std::vector<std::shared_ptr<KestoHomeOperationVo>> KestoHomeOperationModel::getOperationVoArray()
{
    std::vector<std::shared_ptr<KestoHomeOperationVo>> slots;
    // Stored settings that do not unarchive, or are no list, hold no slot.
    const Value stored = KestoDataModelSingleton::sharedInstance().getOperationModel();
    if (const Array* entries = stored.array())
        for (const Value& entry : *entries)
            if (entry.isDictionary()) slots.push_back(KestoHomeOperationVo::wrapperOperationVo(entry));
    return slots;
}

std::shared_ptr<KestoHomeOperationVo> KestoHomeOperationModel::getOperationVo(
    std::int32_t homekey, const std::vector<std::shared_ptr<KestoHomeOperationVo>>& array)
{
    for (const auto& slot : array) {
        if (slot->operationHomeKey != homekey) continue;
        // Decided once, before either default is written. The default goes into the slot itself,
        // so the caller's array sees it too.
        const bool noSubtitle = !slot->minorText || slot->minorText->empty();
        if (noSubtitle && homekey == 7) slot->minorText = "奖品大放送";
        if (noSubtitle && homekey == 6) slot->minorText = "潮品汇";
        return slot;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> KestoHomeOperationModel::getOperationItems()
{
    // Read once, so every key is looked up in the same list.
    const auto stored = getOperationVoArray();
    std::vector<std::shared_ptr<KestoHomeOperationVo>> shown;
    for (const std::int32_t key : displayOrder)
        if (auto slot = getOperationVo(key, stored)) shown.push_back(std::move(slot));
    // Each of the seven known keys yields at most one slot, so past this line shown holds six or
    // seven and the large row gets four or five.
    if (shown.size() <= 5) return {};
    auto small = std::make_shared<KestoHomeOperation1Item>();
    // The first two found, not two fixed keys: with key 4 missing they are 2 and 1.
    small->items.assign(shown.begin(), shown.begin() + 2);
    auto large = std::make_shared<KestoHomeOperation2Item>();
    large->items.assign(shown.begin() + 2, shown.end());
    return {small, large};
}
