#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The smash-egg game's process-wide state: the running activity and its thresholds, the
// smashes used and the deal openings counted since the last prize. Only outClicks is
// archived ("SmashEggConfig" in the documents folder); the rest waits for the next
// configuration reply. Every property may be read from any thread.
class KestoSmashEggMgr : public platform::Object, public platform::Coding {
public:
    static constexpr const char* archiveFileName = "SmashEggConfig";

    // Restored from the archive on first use, or fresh.
    static KestoSmashEggMgr& sharedInstance();
    static std::shared_ptr<KestoSmashEggMgr> makeSingleton();
    static std::string archivePath();

    KestoSmashEggMgr() = default;

    std::int32_t activityId() const { return activityId_; }
    void setActivityId(std::int32_t id) { activityId_ = id; }
    bool showActivity() const { return showActivity_; }
    void setShowActivity(bool show) { showActivity_ = show; }
    // Smashes used, so the index of the next threshold.
    std::int32_t smashCount() const { return smashCount_; }
    void setSmashCount(std::int32_t count) { smashCount_ = count; }
    std::int32_t outClicks() const { return outClicks_; }
    void setOutClicks(std::int32_t clicks) { outClicks_ = clicks; }
    // The thresholds, nil until a configuration arrives.
    platform::Value configList() const;
    void setConfigList(platform::Value list);
    // The threshold at index, read as an integer.
    std::int32_t thresholdAt(std::size_t index) const;
    std::size_t thresholdCount() const;

    // Replaces the archive file whole; false when it could not be written.
    bool archive();

    // Counts one deal opening (the router's deal opener) while the activity is on.
    void countDealOpening();

    static constexpr const char* codingClassName() { return "KestoSmashEggMgr"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoSmashEggMgr> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    std::atomic<std::int32_t> activityId_ {0};
    std::atomic<bool> showActivity_ {false};
    std::atomic<std::int32_t> smashCount_ {0};
    std::atomic<std::int32_t> outClicks_ {0};
    mutable std::mutex listMutex_;
    platform::Value configList_;
};
