#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoShareDealItem;
class KestoShareVo;
class QKShareVo;

// The service's share configuration of one share type: channels offered, card title,
// picture, link, message templates and pictures. Kept per type in the configuration store.
class KestoShareSocialBVO : public platform::Object, public platform::Coding {
public:
    KestoShareSocialBVO() = default;

    platform::Value contentId; // "id": a number as the reply gives it; stored, not used
    int socialType = 0; // the share type, and the suffix of its configuration key
    std::optional<std::string> shareMethod; // method codes separated by ","
    std::optional<std::string> shareTitle;
    std::optional<std::string> shareSmallPic; // wins over a random picture when not empty
    std::optional<std::string> shareLink;
    std::optional<std::string> recommendPic;
    std::optional<std::string> recommendLink;
    std::optional<std::string> dealId; // goods first shared through this object, for the usage log
    platform::Value infos; // array of message templates
    platform::Value images; // array of picture addresses
    std::optional<platform::Date> lastUpdated; // when it was fetched
    std::shared_ptr<KestoShareVo> shareVo; // the record being sent; not archived

    // The whole JSON object of the share-configuration reply; null reads as absent.
    static std::shared_ptr<KestoShareSocialBVO> wrapperShareSocialBVO(const platform::Value& json);
    // shareMethod split at ","; nullopt without shareMethod.
    std::optional<std::vector<std::string>> shareMethodArray() const;
    // "1,2": WeChat chat and Moments.
    static std::string defaultShareMethod();
    // The record to send of these goods: the configuration's title, link, a random
    // template with the goods' name, prices and postage in it, a random picture (the
    // small picture first), each part the configuration leaves empty taken from the
    // fallback; the link is the H5 page of the goods for share types 1, 2, 7 and 8. Never nil.
    std::shared_ptr<KestoShareVo> shareVoWithDeal(
        const std::shared_ptr<KestoShareDealItem>& item, const std::shared_ptr<QKShareVo>& fallback);
    // The record of the configuration alone: "奎拉", link, title, a random template and a
    // random picture.
    std::shared_ptr<KestoShareVo> baseShareVo() const;

    static constexpr const char* codingClassName() { return "KestoShareSocialBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoShareSocialBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};
