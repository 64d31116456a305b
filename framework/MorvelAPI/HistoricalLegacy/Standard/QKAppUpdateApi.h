#pragma once

#include <cstdint>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

// Hears the outcome of an update check.
class QKAppUpdateApiDelegate : public QKBaseNetworkDelegate {
public:
    // {"flag": 0 none, 1 forced, 2 offered; "description"; "updateUrl"}.
    virtual void getUpdateVersionFinish(const platform::DictionaryPtr& /*result*/) { }
};

// A stand-alone update check: GET the caller's address, whose JSON names the newest
// "version", the lowest still allowed ("min_version"), release notes and download
// address. A reply status outside 200...299 ends the check without a call. Main thread;
// made with std::make_shared.
class QKAppUpdateApi : public QKBaseNetworkApi {
public:
    static constexpr std::int32_t getUpdateVersionFlag = 10002;
    static constexpr std::int32_t noUpdate = 0;
    static constexpr std::int32_t mustUpdate = 1;
    static constexpr std::int32_t mayUpdate = 2;

    explicit QKAppUpdateApi(std::string updateUrl = {});

    // params holds "currentVer", the installed version.
    void getUpdateVersion(const platform::DictionaryPtr& params);
    // 0 when current equals "version"; else 1 below "min_version", 2 below "version", 0.
    static std::int32_t neeUpdate(const platform::Value& reply, const std::string& currentVersion);
    void requestFinished(const QKASIFormDataRequestPtr& request) override;

    const std::string& urlStr() const { return urlStr_; }
    void setUrlStr(std::string url) { urlStr_ = std::move(url); }

private:
    std::string urlStr_;
};
