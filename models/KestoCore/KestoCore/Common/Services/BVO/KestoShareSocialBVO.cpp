/*
 * Turns the share configuration of one share type into the record sent for a goods item, and
 * archives and restores that configuration. wrapperShareSocialBVO fills the object from a reply;
 * baseShareVo makes a record from it with a randomly drawn text and picture; shareVoWithDeal
 * starts from that record, puts the goods' data into the text, fills gaps from a fallback and, for
 * some share types, replaces the link. Because of the draws, two calls on one object can give
 * different records.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoQueryValue.h"


#include "framework/Core/QKAdditions.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoLotteryDetailHeaderVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Text.h"

using platform::Value;

namespace {

// Runs during static initialization, so the class is known to the unarchiver by its coding name
// before an archive is read.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoShareSocialBVO>();
    return true;
}();

} // namespace

// A reply that is not a dictionary still gives an object, with its fields empty and share type 0.
// lastUpdated is stamped from the local clock even then, and dealId and shareVo stay unset.
std::shared_ptr<KestoShareSocialBVO> KestoShareSocialBVO::wrapperShareSocialBVO(const Value& json)
{
    auto bvo = std::make_shared<KestoShareSocialBVO>();
    bvo->contentId = objectForKey(json, "id");
    bvo->socialType = objectForKey(json, "share_type").intValue();
    bvo->shareMethod = objectForKey(json, "share_method").optionalString();
    bvo->shareTitle = objectForKey(json, "share_title").optionalString();
    bvo->shareSmallPic = objectForKey(json, "share_small_pic").optionalString();
    bvo->shareLink = objectForKey(json, "share_link").optionalString();
    bvo->recommendPic = objectForKey(json, "recommend_pic").optionalString();
    bvo->recommendLink = objectForKey(json, "recommend_link").optionalString();
    bvo->infos = objectForKey(json, "infos");
    bvo->images = objectForKey(json, "images");
    bvo->lastUpdated = platform::Date::now();
    return bvo;
}

std::optional<std::vector<std::string>> KestoShareSocialBVO::shareMethodArray() const
{
    if (!shareMethod) return std::nullopt;
    return platform::split(*shareMethod, ",");
}

std::string KestoShareSocialBVO::defaultShareMethod()
{
    return platform::stringWithFormat("%d,%d", 1, 2);
}

namespace {

// One text of the array, drawn uniformly; nullopt for an empty or absent array.
std::optional<std::string> drawOne(const Value& list)
{
    const platform::Array* items = list.array();
    // Leaving here on an empty list also keeps uniform from being asked for a number below 0.
    if (!items || items->count() == 0) return std::nullopt;
    return items->objectAtIndex(platform::Random::shared().uniform(items->count())).optionalString();
}

// Replaces the first occurrence only; a text without the placeholder stays as it is, so a template
// may leave out any of them.
void replaceFirst(std::string& text, std::string_view what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

bool blank(const std::optional<std::string>& text)
{
    return !text || platform::trimWhitespaceAndNewlines(*text).empty();
}

} // namespace

std::shared_ptr<KestoShareVo> KestoShareSocialBVO::baseShareVo() const
{
    auto record = std::make_shared<KestoShareVo>();
    record->appTitle = "奎拉";
    record->shareUrl = shareLink;
    record->title = shareTitle;
    // The field is assigned only when a text was drawn. Otherwise it stays as the new record had
    // it, and shareVoWithDeal can supply the fallback's.
    if (auto message = drawOne(infos)) record->message = message;
    if (auto picture = drawOne(images)) record->imageNormal = picture;
    record->needAppendMorvelDownload = false;
    return record;
}

// Reads the goods from the first part the item has, in the order deal, lottery, lucky draw. It is
// not const because it also sets dealId. A null item or fallback is accepted.
std::shared_ptr<KestoShareVo> KestoShareSocialBVO::shareVoWithDeal(
    const std::shared_ptr<KestoShareDealItem>& item, const std::shared_ptr<QKShareVo>& fallback)
{
    auto record = baseShareVo();
    if (shareSmallPic && !shareSmallPic->empty()) record->imageNormal = shareSmallPic;

    std::int64_t price = 0, listPrice = 0;
    std::optional<std::string> name, defaultTitle;
    bool baoyou = false;
    // These values stand when the item is null or has none of the three parts: prices 0, postage
    // not included and id "0".
    std::string idText = "0";
    if (item && item->dealVo) {
        const auto& deal = *item->dealVo;
        price = deal.price;
        listPrice = deal.listPrice;
        name = deal.shortTitle;
        baoyou = deal.isBaoyou;
        idText = std::to_string(deal.dealId);
        // Only this branch sets a default title; for the lottery and the lucky draw a missing
        // title comes from the fallback.
        defaultTitle = deal.sourceType == 1 ? "奎拉特卖天天11.11" : "这个商品我喜欢~哪个土豪帮我拿下？";
    } else if (item && item->lotteryDetailHeaderVo) {
        const auto& lottery = *item->lotteryDetailHeaderVo;
        price = lottery.price;
        listPrice = lottery.listPrice;
        name = lottery.title;
        baoyou = true;
        idText = lottery.dealId.value_or("0");
    } else if (item && item->myLuckyDrawVo) {
        const auto& draw = *item->myLuckyDrawVo;
        price = draw.price;
        listPrice = draw.listPrice;
        name = draw.title;
        baoyou = draw.isBaoyou;
        idText = draw.dealId.isNil() ? std::string("0") : draw.dealId.stringValue();
    }

    // The message drawn from the configuration is a template, and prices are turned from fen to
    // yuan as they go in. "%price%" cannot match inside "%list_price%", where "_" and not "%"
    // stands before "price", so the order of these two replacements does not matter. The
    // fallback's message is used as it is, without replacements.
    if (!blank(record->message)) {
        std::string message = *record->message;
        if (name) replaceFirst(message, "%title%", *name);
        replaceFirst(message, "%list_price%", FenToYuanFormat(listPrice));
        replaceFirst(message, "%price%", FenToYuanFormat(price));
        replaceFirst(message, "%baoyou%", baoyou ? "包邮" : "不包邮");
        record->message = message;
    } else {
        record->message = fallback ? fallback->message : std::nullopt;
    }
    // The configured title comes first, then the default title of a deal, then the fallback's
    // title.
    if (!record->title) record->title = defaultTitle ? defaultTitle : (fallback ? fallback->title : std::nullopt);
    if (blank(record->shareUrl)) record->shareUrl = fallback ? fallback->shareUrl : std::nullopt;
    if (!record->imageNormal && fallback) record->imageNormal = fallback->imageNormal;

    std::string host = QKHostSettings::sharedInstance().hostForKey(QKHostKey::MobileSiteHost);
    if (platform::hasPrefix(host, "https://")) host = "http://" + host.substr(8);
    // The id comes from a reply: escaped, it cannot add segments or a query to the link.
    const std::string linkId = kestoQueryComponent(idText);
    // For these share types the page link overrides whatever link was chosen above; the other
    // types keep the configured or fallback link. For example, type 2 with deal 123 gives the host
    // followed by "/h5/deal/123/2", and type 8 uses "lottery_deal" in place of "deal".
    if (socialType == 8)
        record->shareUrl = platform::stringWithFormat("%@/h5/lottery_deal/%@/%d", host, linkId, socialType);
    else if (socialType == 1 || socialType == 2 || socialType == 7)
        record->shareUrl = platform::stringWithFormat("%@/h5/deal/%@/%d", host, linkId, socialType);
    // Set by the first call and kept by later ones, even for other goods. Only a deal gives its id
    // here; a lottery or lucky draw item gives "0".
    if (!dealId) dealId = item && item->dealVo ? std::to_string(item->dealVo->dealId) : std::string("0");
    return record;
}

// The key texts are the stored format and must match those in initWithCoder. Renaming one on a
// single side loses that field on reading; renaming it on both sides loses it for archives already
// written.
void KestoShareSocialBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(contentId, "self.contentId");
    coder.encodeInt(socialType, "self.socialType");
    coder.encodeObject(Value(shareMethod), "self.shareMethod");
    coder.encodeObject(Value(shareTitle), "self.shareTitle");
    coder.encodeObject(Value(shareSmallPic), "self.shareSmallPic");
    coder.encodeObject(Value(shareLink), "self.shareLink");
    coder.encodeObject(Value(recommendPic), "self.recommendPic");
    coder.encodeObject(Value(recommendLink), "self.recommendLink");
    coder.encodeObject(infos, "self.infos");
    coder.encodeObject(images, "self.images");
    // A missing date is written as a nil value, which keeps it apart from a real date of 0.
    coder.encodeObject(lastUpdated ? Value(*lastUpdated) : Value(), "self.lastUpdated");
    coder.encodeObject(Value(dealId), "self.dealId");
}

std::shared_ptr<KestoShareSocialBVO> KestoShareSocialBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto bvo = std::make_shared<KestoShareSocialBVO>();
    bvo->contentId = coder.decodeObjectForKey("self.contentId");
    bvo->socialType = coder.decodeIntForKey("self.socialType");
    bvo->shareMethod = coder.decodeObjectForKey("self.shareMethod").optionalString();
    bvo->shareTitle = coder.decodeObjectForKey("self.shareTitle").optionalString();
    bvo->shareSmallPic = coder.decodeObjectForKey("self.shareSmallPic").optionalString();
    bvo->shareLink = coder.decodeObjectForKey("self.shareLink").optionalString();
    bvo->recommendPic = coder.decodeObjectForKey("self.recommendPic").optionalString();
    bvo->recommendLink = coder.decodeObjectForKey("self.recommendLink").optionalString();
    bvo->infos = coder.decodeObjectForKey("self.infos");
    bvo->images = coder.decodeObjectForKey("self.images");
    bvo->lastUpdated = coder.decodeObjectForKey("self.lastUpdated").date();
    bvo->dealId = coder.decodeObjectForKey("self.dealId").optionalString();
    return bvo;
}
