#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoDealVo;

// The deals with an open-group reminder, in the order they were added: one entry
// {"dealId": number, "dealVo": deal} per deal id. Every change is written at once to
// "openGroupRemind.dat" in the documents base folder. Main thread; made on first use.
class KestoOpenGroupRemindSingleton : public platform::Object, public platform::Coding {
public:
    static constexpr const char* fileName = "openGroupRemind.dat";

    KestoOpenGroupRemindSingleton();
    // Moves a file left in the cache base folder over the documents copy, then reads it;
    // an absent or unreadable file gives an empty store.
    static KestoOpenGroupRemindSingleton& sharedInstance();
    static std::shared_ptr<KestoOpenGroupRemindSingleton> makeSingleton();
    static std::string archivePath();

    const platform::ArrayPtr& getDataArray();
    // Adds or replaces the deal's entry; nullptr is ignored.
    void save(const std::shared_ptr<KestoDealVo>& deal);
    // The entry of the deal id, or nil.
    platform::Value getByDealId(std::int32_t dealId) const;
    void deleteByDealVo(const std::shared_ptr<KestoDealVo>& deal);
    void updateByDealVo(const std::shared_ptr<KestoDealVo>& deal);
    bool archive();

    static constexpr const char* codingClassName() { return "KestoOpenGroupRemindSingleton"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoOpenGroupRemindSingleton> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    // The index of the deal id's entry, or -1.
    long indexOf(std::int32_t dealId) const;

    platform::ArrayPtr dataArray_;
};
