#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoShareModel;
class KestoShareSocialBVO;
class KestoShareVo;
class KestoWirelessService;
class QKErrorDescription;

// The one keeper of the service's share configurations and the one sender of a share:
// each share type's configuration in memory and in the configuration store (a stored copy
// serves for less than an hour), and a configuration's record sent to the chat, the
// moments feed or a text message with the share logged and the link's tracking added.
// Main thread.
class KestoShareContentManage : public platform::Object {
public:
    using ContentCompletion = std::function<void(
        const std::shared_ptr<KestoShareSocialBVO>&, const std::shared_ptr<KestoShareVo>&)>;
    using ContentFailure = std::function<void(const std::shared_ptr<QKErrorDescription>&)>;
    using Block = std::function<void(const platform::Value&)>;

    static KestoShareContentManage& sharedInstance();
    KestoShareContentManage();

    // The stored copy of the type when it is at most 59 whole minutes old (or dated ahead).
    std::shared_ptr<KestoShareSocialBVO> getValidSocialShare(int socialType);
    // False when answered from the valid stored copy, true when a request went out.
    bool getShareContent(int socialType, ContentCompletion completion, ContentFailure failure);
    void loadRemoteShareContent(int socialType);
    // Never nil: memory, the valid stored copy, else a new one with the default methods.
    std::shared_ptr<KestoShareSocialBVO> getShareContent(int socialType);
    std::shared_ptr<KestoShareVo> wrapperShareVoWithSocialVo(
        const std::shared_ptr<KestoShareSocialBVO>& social);
    // Sends social's shareVo to the channel of the tag (0 chat, 1 moments, -1 text message).
    void share(const std::shared_ptr<KestoShareSocialBVO>& social, int to, Block completion, Block failure);
    void share2(
        const std::shared_ptr<KestoShareSocialBVO>& social, int method, Block completion, Block failure);
    void showTip(const std::string& text);
    void writeLog(const platform::Value& log);

    // The share link with the tracking parameters the query does not carry yet.
    static std::string trackedLink(const std::string& link, int to, int socialType);
    static platform::Value logParams(const KestoShareSocialBVO& social, int to);

    const std::shared_ptr<KestoShareModel>& shareModel() const { return shareModel_; }

private:
    std::shared_ptr<KestoShareModel> shareModel_;
    std::shared_ptr<KestoWirelessService> wirelessService_;
    std::map<int, std::shared_ptr<KestoShareSocialBVO>> shareDict_;
};
