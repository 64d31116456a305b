#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

class QKLogAnalysisBaseHeader;

// What the log service tells its delegate besides didNetworkError.
class QKUserLogApiDelegate : public QKBaseNetworkDelegate {
public:
    // An upload was accepted and its lines deleted.
    virtual void logSendFinish() { }
    virtual void didCommitBaseInfo() { }
};

// The usage-log service: one event becomes one line in the "ulog" table of "qk.sqlite";
// on request the oldest lines, at most 20, go to the log endpoint with an action header
// and a signature, and are deleted once the service accepted them. Lines are never
// dropped: a line whose time is taken moves past the newest stored line, a missing
// database is created, and a database that cannot be opened or written keeps lines in
// memory until a later write stores them. Main thread only; made with std::make_shared.
class QKUserLogApi : public QKBaseNetworkApi {
public:
    static constexpr int maxLinesPerUpload = 20;
    static constexpr std::int32_t logUploadFlag = 10041;
    static constexpr std::int32_t baseInfoFlag = 10040;
    // Environment variable that overrides the signing prefix.
    static constexpr const char* signingPrefixVariable = "KESTO_LOG_SIGNING_PREFIX";

    QKUserLogApi();

    // The 8-character prefix shared with the log service; a setting (reset with the
    // singletons back to the built-in value or the environment's).
    static std::string signingPrefix();
    static void setSigningPrefix(std::string prefix);

    // Fills baseHeader from the device.
    void initData();

    // {"eventId": code, "param": {key: value...}}: one line stored.
    void addUserAction(const platform::Value& action);
    // The "|"-joined action header for a dictionary of the caller's values.
    std::string getActionHeader(const platform::Value& values) const;
    // Uploads the oldest lines with the header (not before 20 are stored, unless
    // sendImmediately is set).
    void startSend(const std::string& header);
    // The one-line device description to the info endpoint.
    void commitBaseInfoLog();
    // MD5 of the signing prefix followed by the data.
    static std::string getKey(std::string_view data);
    // The local time now as "yyMMddHHmmss".
    static std::string getShortDateString();
    // The text of one line: event, time and parameters joined by "|". Separators inside
    // the event's texts become spaces.
    static std::string logLine(const platform::Value& action, std::string_view time);

    const std::shared_ptr<QKLogAnalysisBaseHeader>& baseHeader() const { return baseHeader_; }
    void setBaseHeader(std::shared_ptr<QKLogAnalysisBaseHeader> header) { baseHeader_ = std::move(header); }
    bool sendImmediately() const { return sendImmediately_; }
    void setSendImmediately(bool immediately) { sendImmediately_ = immediately; }
    const std::string& mobileInfoUrl() const { return mobileInfoUrl_; }
    void setMobileInfoUrl(std::string url) { mobileInfoUrl_ = std::move(url); }
    const std::string& mobileLogUrl() const { return mobileLogUrl_; }
    void setMobileLogUrl(std::string url) { mobileLogUrl_ = std::move(url); }

private:
    std::shared_ptr<QKUserLogApiDelegate> logDelegate() const;

    std::shared_ptr<QKLogAnalysisBaseHeader> baseHeader_;
    bool sendImmediately_ = false;
    std::string mobileInfoUrl_;
    std::string mobileLogUrl_;
};
