#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

class KestoVFittingRoomTopicListVo;

// The fitting room's persistent state in user defaults: the deals unlocked by sharing
// (kept for good) and the red dots seen today. Each property reads its key when got and
// writes and synchronises it when set; a key holding the wrong type reads as absent.
// Days are calendar days of the device's time zone. Main thread.
class KestoVFittingRoomDataManager : public platform::Object {
public:
    static constexpr const char* unlockDealsKey = "KestoVFittingRoom_userFinishUnlockDealsArray";
    static constexpr const char* clickContentsTopicIdsKey
        = "KestoVFittingRoom_userClickContentsTopicIdsArray";
    static constexpr const char* recordDateStringKey = "KestoVFittingRoom_recordDateString";
    // Spelled so: stored under this key by every earlier version.
    static constexpr const char* topicRedDotIdKey = "KestoVFittingRoom_ttopic_RedDot_Id";
    static constexpr const char* topicHadClickedKey = "KestoVFittingRoom_topic_had_clicked";
    static constexpr const char* topicHadOwnedKey = "KestoVFittingRoom_topic_had_owned";
    static constexpr const char* topicRecordDateKey = "KestoVFittingRoom_topic_recordDate";

    static KestoVFittingRoomDataManager& shareInstance();

    std::optional<std::vector<std::string>> userFinishUnlockDealsArray() const;
    void setUserFinishUnlockDealsArray(const std::vector<std::string>& ids);
    std::optional<std::vector<std::string>> userClickContentsTopicIdsArray() const;
    void setUserClickContentsTopicIdsArray(const std::vector<std::string>& ids);
    std::optional<std::string> recordDateString() const;
    void setRecordDateString(const std::string& day);
    std::optional<std::string> topic_RedDot_Id() const;
    void setTopic_RedDot_Id(const std::string& id);
    // "YES" or "NO"; absent reads "NO".
    std::string topic_had_clicked() const;
    void setTopic_had_clicked(const std::string& value);
    std::string topic_had_owned() const;
    void setTopic_had_owned(const std::string& value);
    std::optional<std::string> topic_recordDate() const;
    void setTopic_recordDate(const std::string& day);

    void clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    void clearAllRedDotsRecordsOnTopicContentPageIfItsANewDay();
    bool topicContentPageShouldShowRedDot(const std::string& topicId) const;
    void recordTodaysTopicIdIfUserClickRedDotInContentPage(const std::string& topicId);
    // The topic list's red-dot rule for a tile being filled: true when its dot shows.
    bool topicListShouldShowRedDot(const KestoVFittingRoomTopicListVo& topic);
    // A tile whose dot showed was tapped: no dot for the rest of the day.
    void recordTopicListRedDotClicked();
    // A deal id stored as unlocked.
    bool dealUnlocked(const std::optional<std::string>& dealId) const;

    // Today as "yyyy-MM-dd" in the device's time zone.
    static std::string todayString();
};
