#include "framework/MorvelAPI/Log/QKUserLogApi.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include <sys/stat.h>

#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Base/QKSigningSetting.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/net/DownloadCache.h"

namespace {

constexpr const char* databaseName = "qk.sqlite";
constexpr const char* builtInSigningPrefix = "qklog@v3";
// Two lines never share a time: the primary key of "ulog" would refuse the second.
constexpr double timeStep = 1e-6;
// A clash can only come from lines of an earlier run at the same instant; after the
// first the line moves past the newest stored time, so a few tries always serve.
constexpr int maxClashRetries = 3;

// Process-wide state of the log queue: the newest time handed out and the lines that
// found no database.
struct LogQueueState {
    std::mutex mutex;
    double lastTime = 0;
    std::vector<QKLogVo> pending;
    // The database stays open between lines: opened and closed for each line, it made and
    // checkpointed a new write-ahead log every time, four waits for the disk a line (the
    // launch logs several before the first frame). Kept with the identity of its file, so
    // a file replaced or removed meanwhile is opened afresh.
    std::shared_ptr<QKLogDao> dao;
    std::string daoPath;
    dev_t daoDevice = 0;
    ino_t daoInode = 0;
};

LogQueueState& state()
{
    return platform::Singleton<LogQueueState>::shared();
}

// The framework database, copied from the bundle or created when missing, with its
// "ulog" table; nullptr when it cannot be opened. The one kept open serves while its file
// is still the one at the path.
std::shared_ptr<QKLogDao> openLogDao(LogQueueState& s)
{
    if (s.dao) {
        struct stat found {};
        const bool present = ::stat(s.daoPath.c_str(), &found) == 0 && S_ISREG(found.st_mode);
        const bool same = present && found.st_dev == s.daoDevice && found.st_ino == s.daoInode
            && QKFileUtil::getDbFilePath(databaseName) == s.daoPath;
        // The table may have gone meanwhile; a kept table costs no write.
        if (same && s.dao->createTable()) return s.dao;
        // Closed before another file is opened. A file removed while open leaves its
        // write-ahead log beside the path, which a new database there would read back as
        // its own: it goes too.
        s.dao.reset();
        if (!present) {
            std::error_code ignored;
            std::filesystem::remove(s.daoPath + "-wal", ignored);
            std::filesystem::remove(s.daoPath + "-shm", ignored);
        }
    }
    std::optional<std::string> path = QKFileUtil::getDbFilePath(databaseName);
    if (!path) {
        QKFileUtil::copyAppDbFileToDocument(databaseName);
        path = QKFileUtil::getDbFilePath(databaseName);
    }
    const std::string file = path.value_or(QKFileUtil::getBaseDir() + "/" + databaseName);
    auto dao = std::make_shared<QKLogDao>(file);
    if (!dao->db().isOpen() || !dao->createTable()) return nullptr;
    struct stat opened {};
    if (::stat(file.c_str(), &opened) == 0 && S_ISREG(opened.st_mode)) {
        s.dao = dao;
        s.daoPath = file;
        s.daoDevice = opened.st_dev;
        s.daoInode = opened.st_ino;
    }
    return dao;
}

enum class Stored { Yes, No };

// Stores the line at its time or, when that time is taken, after the newest stored line.
// Any other failure (read-only or full disk, I/O error, busy) gives up at once: the caller
// keeps the line for the next write.
Stored storeLine(QKLogDao& dao, QKLogVo& line, LogQueueState& s)
{
    for (int attempt = 0; attempt <= maxClashRetries; ++attempt) {
        const platform::DatabaseStatus status = dao.insertUlog(line);
        if (status.ok()) {
            s.lastTime = std::max(s.lastTime, line.logtime->timeIntervalSince1970);
            return Stored::Yes;
        }
        if (!status.isConstraintViolation()) return Stored::No;
        double next = line.logtime->timeIntervalSince1970 + timeStep;
        if (const auto newest = dao.newestUlogTime())
            next = std::max(next, newest->timeIntervalSince1970 + timeStep);
        line.logtime = platform::Date {next};
    }
    return Stored::No;
}

// Moves lines kept in memory into the database, oldest first; at the first that does not
// go the rest stay too, so their order is kept and a failing disk costs one statement.
void flushPending(QKLogDao& dao, LogQueueState& s)
{
    std::size_t moved = 0;
    while (moved < s.pending.size() && storeLine(dao, s.pending[moved], s) == Stored::Yes)
        ++moved;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(moved));
}

std::string text(const platform::Value& value)
{
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

std::string field(const std::optional<std::string>& value)
{
    return value.value_or(std::string());
}

} // namespace

QKUserLogApi::QKUserLogApi()
{
    const std::string host = QKHost(QKHostKey::LogApiHost);
    mobileInfoUrl_ = host + "/mobilelog/applog/mobileinfo";
    mobileLogUrl_ = host + "/mobilelog/applog/mobilelog";
    initData();
}

std::string QKUserLogApi::signingPrefix()
{
    return QKSigningSetting<QKUserLogApi>::value(signingPrefixVariable, builtInSigningPrefix);
}

void QKUserLogApi::setSigningPrefix(std::string prefix)
{
    QKSigningSetting<QKUserLogApi>::set(std::move(prefix));
}

void QKUserLogApi::initData()
{
    const auto& device = platform::device();
    auto header = std::make_shared<QKLogAnalysisBaseHeader>();
    header->systemName = device.systemName;
    header->phoneVersion = device.systemVersion;
    std::string model = platform::hardwareMachine();
    if (platform::hasPrefix(model, "iPod")) model = "iPod";
    header->phoneModel = model;
    const platform::Size pixels = platform::currentModeSize();
    header->resolution = platform::stringWithFormat(
        "%d*%d", static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    if (platform::hasPrefix(model, "iPhone")) header->carrier = platform::subscriberCellularProvider();
    baseHeader_ = std::move(header);
}

std::string QKUserLogApi::getShortDateString()
{
    return platform::DateFormatter("yyMMddHHmmss").stringFromDate(platform::Date::now());
}

namespace {

// The separators of the upload ("|" between a line's parts, ";" between lines, "," between
// pairs, ":" within a pair, and line breaks) become spaces inside the texts, so an event
// with any text keeps the line readable. Values may hold ":" (addresses do): a pair is cut
// at its first one.
std::string withoutSeparators(std::string text, bool isKey)
{
    for (char& c : text)
        if (c == '|' || c == ';' || c == ',' || c == '\n' || c == '\r' || (isKey && c == ':')) c = ' ';
    return text;
}

} // namespace

std::string QKUserLogApi::logLine(const platform::Value& action, std::string_view time)
{
    std::string params;
    const platform::Value param = action["param"];
    if (const platform::Dictionary* pairs = param.dictionary()) {
        for (const auto& [key, value] : *pairs) {
            if (!params.empty()) params += ',';
            params += withoutSeparators(key, true);
            params += ':';
            params += withoutSeparators(value.description(), false);
        }
    }
    return withoutSeparators(text(action["eventId"]), true) + "|" + std::string(time) + "|" + params;
}

void QKUserLogApi::addUserAction(const platform::Value& action)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Times only move forward in a run, so lines keep the order they were written in.
    double time = platform::Date::now().timeIntervalSince1970;
    if (time <= s.lastTime) time = s.lastTime + timeStep;
    s.lastTime = time;
    QKLogVo line;
    line.logtime = platform::Date {time};
    line.content = logLine(action, getShortDateString());

    auto dao = openLogDao(s);
    if (!dao) {
        s.pending.push_back(std::move(line));
        return;
    }
    flushPending(*dao, s);
    // Behind lines still waiting in memory, so the order of lines is kept.
    if (!s.pending.empty() || storeLine(*dao, line, s) == Stored::No) s.pending.push_back(std::move(line));
}

std::string QKUserLogApi::getActionHeader(const platform::Value& values) const
{
    const auto& header = baseHeader_;
    std::vector<std::string> fields;
    fields.push_back(text(values["requestKey"]));
    fields.push_back(getShortDateString());
    fields.push_back(text(values["macAddress"]));
    fields.push_back(text(values["netType"]));
    fields.push_back(text(values["verstion"]));
    fields.push_back(header ? field(header->phoneVersion) : std::string());
    fields.push_back(text(values["userid"]));
    fields.push_back(text(values["latitude"]));
    fields.push_back(text(values["longitude"]));
    fields.push_back(text(values["appName"]));
    fields.push_back(text(values["partner"]));
    fields.push_back(text(values["cityId"]));
    fields.push_back(header && header->carrier
            ? header->carrier->mobileCountryCode + header->carrier->mobileNetworkCode
            : std::string());
    fields.push_back(text(values["tel"]));
    fields.push_back(text(values["macAddress"]));
    if (header && header->systemName) fields.push_back(*header->systemName);
    const std::string phoneMode = text(values["phoneMode"]);
    if (!phoneMode.empty()) fields.push_back(phoneMode);
    if (header && header->resolution) fields.push_back(*header->resolution);
    fields.push_back(text(values["ipAddress"]));

    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) joined += '|';
        joined += fields[i];
    }
    return joined;
}

std::string QKUserLogApi::getKey(std::string_view data)
{
    return md5(signingPrefix() + std::string(data));
}

void QKUserLogApi::startSend(const std::string& header)
{
    std::vector<QKLogVo> lines;
    bool fromMemory = false;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (auto dao = openLogDao(s)) {
            flushPending(*dao, s);
            lines = dao->getUlogs(maxLinesPerUpload);
        }
        if (lines.empty() && !s.pending.empty()) {
            fromMemory = true;
            const std::size_t n = std::min<std::size_t>(s.pending.size(), maxLinesPerUpload);
            lines.assign(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    if (static_cast<int>(lines.size()) < maxLinesPerUpload && !sendImmediately_) return;

    std::string data;
    auto times = platform::makeArray();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) data += ';';
        data += field(lines[i].content);
        platform::Value time; // nil when the line has none
        if (lines[i].logtime) time = platform::Value(*lines[i].logtime);
        times->addObject(std::move(time));
    }

    auto request = QKASIFormDataRequest::requestWithURL(mobileLogUrl_);
    request->setRequestMethod(QKRequestMethodPost);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(logUploadFlag);
    request->setServiceData(platform::Value(times));
    request->setPostValue(getKey(data), "key");
    request->setPostValue(header, "header");
    request->setPostValue(data, "data");
    sendWithBlocks<QKUserLogApi>(request,
        [lines, fromMemory](QKUserLogApi& self, const QKASIFormDataRequestPtr& ended) {
            if (self.isResponseDidNetworkError(ended)) {
                platform::DownloadCache::shared().removeCachedDataForURL(ended->url());
                return;
            }
            // Exactly the lines that went: a line written meanwhile stays, whatever its time.
            {
                auto& s = state();
                std::lock_guard lock(s.mutex);
                if (fromMemory) {
                    std::erase_if(s.pending, [&](const QKLogVo& kept) {
                        for (const QKLogVo& sent : lines)
                            if (sent.logtime == kept.logtime && sent.content == kept.content) return true;
                        return false;
                    });
                } else if (auto dao = openLogDao(s)) {
                    for (const QKLogVo& sent : lines)
                        dao->deleteUlog(sent);
                }
            }
            if (auto delegate = self.logDelegate()) delegate->logSendFinish();
        },
        {});
}

void QKUserLogApi::commitBaseInfoLog()
{
    const auto& h = baseHeader_;
    const auto get = [&](std::optional<std::string> QKLogAnalysisBaseHeader::*member) {
        return h ? field((*h).*member) : std::string();
    };
    const std::vector<std::string> fields
        = {get(&QKLogAnalysisBaseHeader::phoneModel), get(&QKLogAnalysisBaseHeader::systemName),
            h && h->carrier ? field(h->carrier->carrierName) : std::string(),
            get(&QKLogAnalysisBaseHeader::resolution), get(&QKLogAnalysisBaseHeader::telNum),
            get(&QKLogAnalysisBaseHeader::macAddress), get(&QKLogAnalysisBaseHeader::partner),
            get(&QKLogAnalysisBaseHeader::appName), get(&QKLogAnalysisBaseHeader::appVersion),
            get(&QKLogAnalysisBaseHeader::macAddress)};
    std::string data;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) data += '|';
        data += fields[i];
    }
    auto request = QKASIFormDataRequest::requestWithURL(mobileInfoUrl_);
    request->setRequestMethod(QKRequestMethodPost);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(baseInfoFlag);
    request->setPostValue(getKey(data), "key");
    request->setPostValue(data, "data");
    sendWithBlocks<QKUserLogApi>(request,
        [](QKUserLogApi& self, const QKASIFormDataRequestPtr& ended) {
            if (self.isResponseDidNetworkError(ended)) return;
            if (auto delegate = self.logDelegate()) delegate->didCommitBaseInfo();
        },
        {});
}

std::shared_ptr<QKUserLogApiDelegate> QKUserLogApi::logDelegate() const
{
    return std::dynamic_pointer_cast<QKUserLogApiDelegate>(delegate());
}
