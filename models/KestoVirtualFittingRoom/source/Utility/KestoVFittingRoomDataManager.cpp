/*
 * Keeps the fitting room's unlocked deals and red-dot records in the user defaults, as texts and
 * lists of texts. The getters read the defaults at each call, and the setters write through and
 * synchronize. Red dots are kept per day, separately for the topic list page and the content page,
 * each with its own recorded date. A page's clearing method should run before its dots are asked
 * for, or the records of an earlier day still decide the answer.
 */
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"

#include <algorithm>

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"

using platform::UserDefaults;
using platform::Value;

namespace {

// Nullopt means that no list is stored, which differs from a stored empty list. Entries that are
// not strings are skipped, so the result can be shorter than the stored array.
std::optional<std::vector<std::string>> readTexts(const char* key)
{
    const Value stored = UserDefaults::standard().objectForKey(key);
    const platform::Array* array = stored.array();
    if (!array) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& entry : *array)
        if (entry.isString()) texts.push_back(entry.stringValue());
    return texts;
}

// Replaces the whole stored list, so a caller that wants to add an entry must read the list,
// append to it and write it all back.
void writeTexts(const char* key, const std::vector<std::string>& texts)
{
    auto array = platform::makeArray();
    for (const auto& text : texts)
        array->addObject(Value(text));
    auto& defaults = UserDefaults::standard();
    defaults.setObject(Value(array), key);
    defaults.synchronize();
}

std::optional<std::string> readText(const char* key)
{
    const Value stored = UserDefaults::standard().objectForKey(key);
    if (!stored.isString()) return std::nullopt;
    return stored.stringValue();
}

void writeText(const char* key, const std::string& text)
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject(Value(text), key);
    defaults.synchronize();
}

} // namespace

KestoVFittingRoomDataManager& KestoVFittingRoomDataManager::shareInstance()
{
    return platform::Singleton<KestoVFittingRoomDataManager>::shared();
}

std::optional<std::vector<std::string>> KestoVFittingRoomDataManager::userFinishUnlockDealsArray() const
{
    return readTexts(unlockDealsKey);
}

void KestoVFittingRoomDataManager::setUserFinishUnlockDealsArray(const std::vector<std::string>& ids)
{
    writeTexts(unlockDealsKey, ids);
}

std::optional<std::vector<std::string>> KestoVFittingRoomDataManager::userClickContentsTopicIdsArray() const
{
    return readTexts(clickContentsTopicIdsKey);
}

void KestoVFittingRoomDataManager::setUserClickContentsTopicIdsArray(const std::vector<std::string>& ids)
{
    writeTexts(clickContentsTopicIdsKey, ids);
}

std::optional<std::string> KestoVFittingRoomDataManager::recordDateString() const
{
    return readText(recordDateStringKey);
}

void KestoVFittingRoomDataManager::setRecordDateString(const std::string& day)
{
    writeText(recordDateStringKey, day);
}

std::optional<std::string> KestoVFittingRoomDataManager::topic_RedDot_Id() const
{
    return readText(topicRedDotIdKey);
}

void KestoVFittingRoomDataManager::setTopic_RedDot_Id(const std::string& id)
{
    writeText(topicRedDotIdKey, id);
}

// A value never written reads as "NO", the same as after the daily reset, so callers need no
// separate first-run case.
std::string KestoVFittingRoomDataManager::topic_had_clicked() const
{
    return readText(topicHadClickedKey).value_or("NO");
}

void KestoVFittingRoomDataManager::setTopic_had_clicked(const std::string& value)
{
    writeText(topicHadClickedKey, value);
}

std::string KestoVFittingRoomDataManager::topic_had_owned() const
{
    return readText(topicHadOwnedKey).value_or("NO");
}

void KestoVFittingRoomDataManager::setTopic_had_owned(const std::string& value)
{
    writeText(topicHadOwnedKey, value);
}

std::optional<std::string> KestoVFittingRoomDataManager::topic_recordDate() const
{
    return readText(topicRecordDateKey);
}

void KestoVFittingRoomDataManager::setTopic_recordDate(const std::string& day)
{
    writeText(topicRecordDateKey, day);
}

// The fixed pattern gives one text per calendar day, such as 2024-03-09, so comparing days is a
// plain string comparison.
std::string KestoVFittingRoomDataManager::todayString()
{
    return platform::DateFormatter("yyyy-MM-dd").stringFromDate(platform::Date::now());
}

// On the first run there is only a date to record, and the other values are left as they are. Any
// difference from today counts as a new day, including a clock set back.
void KestoVFittingRoomDataManager::clearAllRedDotsRecordsOnTopicListPageIfItsANewDay()
{
    const std::string today = todayString();
    const auto recorded = topic_recordDate();
    if (!recorded) {
        setTopic_recordDate(today);
        return;
    }
    if (*recorded == today) return;
    // Replaces the earlier day's topic id, so that topic no longer matches in
    // topicListShouldShowRedDot.
    setTopic_RedDot_Id("-99");
    setTopic_had_clicked("NO");
    setTopic_had_owned("NO");
    // The date goes last: if the reset stops halfway, the old date remains and the next call does
    // it again.
    setTopic_recordDate(today);
}

void KestoVFittingRoomDataManager::clearAllRedDotsRecordsOnTopicContentPageIfItsANewDay()
{
    const std::string today = todayString();
    const auto recorded = recordDateString();
    if (!recorded) {
        setRecordDateString(today);
        return;
    }
    if (*recorded == today) return;
    setRecordDateString(today);
    // An empty list makes topicContentPageShouldShowRedDot answer true for every topic again.
    setUserClickContentsTopicIdsArray({});
}

bool KestoVFittingRoomDataManager::topicContentPageShouldShowRedDot(const std::string& topicId) const
{
    const auto clicked = userClickContentsTopicIdsArray();
    // A dot shows until its topic has been clicked, so with no list stored every topic shows one.
    return !clicked || std::find(clicked->begin(), clicked->end(), topicId) == clicked->end();
}

void KestoVFittingRoomDataManager::recordTodaysTopicIdIfUserClickRedDotInContentPage(
    const std::string& topicId)
{
    auto clicked = userClickContentsTopicIdsArray().value_or(std::vector<std::string> {});
    // Appended without looking for the id first; a repeated id does not change the search's
    // answer.
    clicked.push_back(topicId);
    setUserClickContentsTopicIdsArray(clicked);
}

// Not a pure query: the first topic marked as today's claims the day's dot and is stored. If topic
// 7 claims it, a later today's topic 8 finds the dot owned and its id different, and gets false.
// Topic 7 keeps getting true until the click is recorded, so the order in which topics are asked
// matters.
bool KestoVFittingRoomDataManager::topicListShouldShowRedDot(const KestoVFittingRoomTopicListVo& topic)
{
    bool show = false;
    if (topic.is_today && topic_had_owned() != "YES") {
        setTopic_RedDot_Id(std::to_string(topic.topicId));
        setTopic_had_owned("YES");
        show = true;
    }
    // Read after the claim above, so it already sees an id stored in this same call. The stored
    // text is turned back into a number to compare it with the topic's id.
    const auto redDot = topic_RedDot_Id();
    if (redDot && Value(*redDot).intValue() == topic.topicId && topic_had_clicked() != "YES") show = true;
    return show;
}

void KestoVFittingRoomDataManager::recordTopicListRedDotClicked()
{
    setTopic_had_clicked("YES");
    // Marking the dot as owned too keeps another of today's topics from claiming a new one after
    // the click.
    setTopic_had_owned("YES");
}

bool KestoVFittingRoomDataManager::dealUnlocked(const std::optional<std::string>& dealId) const
{
    const auto unlocked = userFinishUnlockDealsArray();
    // With no list stored, no deal has been unlocked yet.
    if (!unlocked) return false;
    const std::string id = dealId.value_or("");
    return std::find(unlocked->begin(), unlocked->end(), id) == unlocked->end() ? false : true;
}
