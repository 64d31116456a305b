/*
 * Turns a lottery's detail reply into table sections, a header and the plain values the screen
 * reads, and sends the extra draw that follows a share. A load goes through loadItems to
 * takeReply, which calls the wrapper functions and then replaces the model's state. Later steps
 * depend on that state: lotteryAction sends the deal id and receiver of the last reply, and the
 * share content is filled from its header. The draw itself is a free function, so it can be used
 * without a model.
 */
#include "Source/Lottery/Detail/KestoLotteryDetailModel.h"

#include "Source/Lottery/Detail/KestoLotteryDetailItems.h"
#include "Source/Lottery/Detail/KestoLotteryShare.h"
#include "Source/Lottery/Detail/KestoTimeLabel.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"

using platform::Value;

namespace {

// A user record with no id or an empty one counts as logged out.
bool loggedIn()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && !user->userId->empty();
}

bool nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

bool KestoLotteryDrawSucceeded(const Value& reply)
{
    // A body that is no JSON object (an error page) gave no code.
    if (!reply.isDictionary()) return false;
    const Value status = objectForKey(reply, "lottery_status");
    // A status that is neither text nor number, such as a missing one, passes as success;
    // otherwise its integer value decides, so 0 and "0" succeed and 3 is a refusal.
    return !(status.isString() || status.isNumber()) || status.intValue() == 0;
}

KestoLotteryDetailModel::KestoLotteryDetailModel()
    : lotteryService(KestoLotteryService::make())
    , headerItem(std::make_shared<KestoLotteryDetailHeaderItem>())
    , addressManageService(KestoAddressManageService::make())
    , addressVo(std::make_shared<KestoAddressListVo>())
    , shareVo(std::make_shared<KestoShareVo>())
    , headerVo(std::make_shared<KestoLotteryDetailHeaderVo>())
{
    // One blank page until the first load.
    headerItem->bannerItems.push_back(std::make_shared<KestoBannerVo>());
}

std::shared_ptr<KestoLotteryDetailConfirmItem> KestoLotteryDetailModel::wrapperDealItem(const Value& reply)
{
    auto item = std::make_shared<KestoLotteryDetailConfirmItem>();
    item->vo = KestoLotteryDetailConfirmVo::fromReply(reply);
    return item;
}

std::shared_ptr<KestoLotteryDetailHeaderItem> KestoLotteryDetailModel::wrapperHeaderItem(const Value& reply)
{
    auto item = std::make_shared<KestoLotteryDetailHeaderItem>();
    item->vo = KestoLotteryDetailHeaderVo::fromReply(reply);
    // One banner per element, in the reply's order. If "pic" is no array the list stays empty; the
    // blank page of the constructor is not added here.
    const Value pictures = objectForKey(reply, "pic");
    if (const platform::Array* list = pictures.array())
        for (const Value& picture : *list) {
            auto banner = std::make_shared<KestoBannerVo>();
            banner->imageBigUrl = kestoText(picture);
            item->bannerItems.push_back(banner);
        }
    return item;
}

std::shared_ptr<KestoAddressListVo> KestoLotteryDetailModel::wrapperLotteryEntranceAddress(
    const platform::DictionaryPtr& address)
{
    auto vo = std::make_shared<KestoAddressListVo>();
    const Value a = address ? Value(address) : Value();
    vo->provinceName = kestoTextField(a, "area");
    // The server's area is one text and goes whole into the province; city and county are set to
    // empty strings rather than left unset.
    vo->cityName = std::string();
    vo->countyName = std::string();
    vo->receiverName = kestoTextField(a, "linkman");
    vo->address = kestoTextField(a, "address");
    vo->mobile = kestoTextField(a, "tel");
    return vo;
}

std::int32_t KestoLotteryDetailModel::secondsLeft(const Value& reply)
{
    // Both times come from the reply, so a wrong device clock does not shift the count-down as
    // long as the server sends its own time.
    return KestoTimeLabel::secondsBetween(
        kestoTextField(reply, "server_time"), kestoTextField(reply, "expire_time"));
}

std::vector<std::shared_ptr<platform::Object>> KestoLotteryDetailModel::section(std::size_t index) const
{
    if (index >= items().size()) return {};
    // An item of another type gives an empty list, just as an index out of range does.
    auto rows = std::dynamic_pointer_cast<KestoTableRows>(items()[index]);
    return rows ? rows->rows : std::vector<std::shared_ptr<platform::Object>> {};
}

std::shared_ptr<QKVEmbeddedWapItem> KestoLotteryDetailModel::shownDetails(const std::string& html) const
{
    // Without this check size() - 1 would wrap around to a huge index.
    if (items().empty()) return nullptr;
    // takeReply puts the details row in the last section. If the earlier reply had no details,
    // that section holds other rows, the cast fails on each and the result is null.
    for (const auto& row : section(items().size() - 1))
        if (auto web = std::dynamic_pointer_cast<QKVEmbeddedWapItem>(row); web && web->htmlText() == html)
            return web;
    return nullptr;
}

// Builds everything from the reply first and swaps the sections in near the end, because the old
// ones are still needed on the way. The confirm row is always there. Rules and details together
// give three sections, the second with five rows; details alone also give three, the second with
// three rows; rules alone give two; neither gives one.
void KestoLotteryDetailModel::takeReply(const Value& reply)
{
    auto confirm = wrapperDealItem(reply);
    const auto rules = kestoTextField(reply, "lottery_info");
    const auto details = kestoTextField(reply, "content");
    std::vector<std::shared_ptr<platform::Object>> sections;
    auto first = std::make_shared<KestoTableRows>();
    first->rows.push_back(confirm);
    sections.push_back(first);
    if (nonEmpty(rules) || nonEmpty(details)) {
        auto second = std::make_shared<KestoTableRows>();
        second->rows.push_back(std::make_shared<KestoBlankItem>());
        second->rows.push_back(std::make_shared<KestoLotteryTipItem>());
        second->rows.push_back(std::make_shared<KestoBlankItem>());
        if (nonEmpty(rules)) {
            auto text = std::make_shared<KestoPointDetailDealTextItem>();
            text->vo->title = "抽奖须知:";
            text->vo->content = rules;
            second->rows.push_back(text);
            // This blank separates the rules from the details section, so it is left out when no
            // details follow.
            if (nonEmpty(details)) second->rows.push_back(std::make_shared<KestoBlankItem>());
        }
        sections.push_back(second);
    }
    if (nonEmpty(details)) {
        auto third = std::make_shared<KestoTableRows>();
        // Searches the sections still on show, so it has to run before setItems replaces them.
        // Equal markup reuses the row; any difference makes a new one.
        auto web = shownDetails(*details);
        if (!web) {
            web = QKVEmbeddedWapItem::make();
            web->setTitle("商品图文详情:");
            web->setHtmlText(*details);
        }
        third->rows.push_back(web);
        sections.push_back(third);
    }
    lotteryStatus = confirm->vo->lotteryStatus;
    totalSeconds = secondsLeft(reply);
    auto header = wrapperHeaderItem(reply);
    headerVo = header->vo;
    dealId = headerVo->dealId;
    headerItem = header;
    // The screen must stop watching while the old rows are still in place, and this happens even
    // when the same web row is carried over. On the first load there is nothing to stop.
    if (!items().empty())
        if (auto screen = lotteryDetailVCL.lock()) screen->embeddedWapRemoveObserver();
    setItems(std::move(sections));
    auto address = kestoDictionaryField(reply, "lottery_address");
    // A reply without an address leaves the displayed receiver as it was but clears the dictionary
    // that the extra draw sends.
    if (address) addressVo = wrapperLotteryEntranceAddress(address);
    lotteryAddress = address;
}

void KestoLotteryDetailModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    // The request does not keep the model alive. If the model is gone when the reply comes, the
    // reply is dropped but the completion still runs.
    auto weak = weakAs<KestoLotteryDetailModel>();
    lotteryService->getLotteryDetail(
        platform::makeDictionary({{"id", Value(lotteryId.value_or(""))}}),
        [weak, completion](const Value& reply) {
            if (auto self = weak.lock()) self->takeReply(reply);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoLotteryExtraDraw(KestoLotteryService& service, const std::optional<std::string>& dealId,
    const platform::DictionaryPtr& lotteryAddress, QKModel::Completion completion, QKModel::Failure failure)
{
    // Neither callback runs in this case, so a caller must not wait for one, for example to take
    // down a progress sign.
    if (!loggedIn()) return;
    service.getLotteryResult(
        KestoLotteryService::drawParams(dealId, lotteryAddress),
        [completion, failure](const Value& reply) {
            // A refusal arrives as an ordinary reply, not as a service error, so it is sorted out
            // here and passed to the failure.
            if (!KestoLotteryDrawSucceeded(reply)) {
                if (failure) failure(std::make_shared<QKErrorDescription>());
                return;
            }
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoLotteryDetailModel::lotteryAction(Completion completion, Failure failure)
{
    // Uses the deal id and address from the last reply taken; before the first load both are
    // unset.
    KestoLotteryExtraDraw(*lotteryService, dealId, lotteryAddress, std::move(completion), std::move(failure));
}

void KestoLotteryDetailModel::resetShareVoContent(int shareType)
{
    // Without a header the three texts are passed as unset instead of following a null pointer.
    KestoLotteryResetShareVo(*shareVo, headerVo ? headerVo->dealId : std::nullopt,
        headerVo ? headerVo->thumbnail : std::nullopt, headerVo ? headerVo->title : std::nullopt, shareType);
}

std::string KestoLotteryDetailModel::outUrlString(const std::string& link, int shareType)
{
    return KestoShareModel::outUrlString(link, shareType);
}
