/*
 * Keeps the deal behind a detail page, builds its page address and share content, and decides for
 * each link whether the web page may load it. getDealDetails sets the deal; getDetailUrl and
 * resetShareVoContent have nothing to work on until one is there. For a link, canLoadUrl goes
 * through the strategy's sites in order and asks openScheme about each before it applies the
 * site's download rules. An app opened for one link is remembered in openResult and changes how
 * later links are treated.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"

#include "framework/Core/QKCoreString.h"
#include "framework/Network/QKDealPageHosts.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoSchemeResult.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

// The strategy's sites; an empty list when the strategy has none or they are no array.
std::vector<Value> strategySites()
{
    // Read again at each call, so a changed strategy counts from the next link on.
    const Value sites = KestoDataModelSingleton::sharedInstance().urlFilterDict()["sites"];
    if (!sites.isArray()) return {};
    return sites.array()->items();
}

// The texts of a site's list; other members and other kinds are skipped.
std::vector<std::string> textsOf(const Value& list)
{
    std::vector<std::string> texts;
    if (!list.isArray()) return texts;
    for (const auto& item : *list.array()) {
        if (const auto text = item.string()) texts.emplace_back(*text);
    }
    return texts;
}

bool beginsWithAny(const std::string& text, const Value& prefixes)
{
    for (const auto& prefix : textsOf(prefixes)) {
        if (hasPrefix(text, prefix)) return true;
    }
    return false;
}

// An integer setting of a site: numbers and texts of digits; anything else reads as 0.
long long integerOf(const Value& value)
{
    return value.isNumber() || value.isString() ? value.longLongValue() : 0;
}

std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    return asciiLowercase(url.substr(0, colon));
}

// The names of the link's query pieces: the part of each "&" piece before its "=".
Value queryNames(const std::string& url)
{
    auto names = makeArray();
    const auto question = url.find('?');
    if (question == std::string::npos) return Value(names);
    std::string query = url.substr(question + 1);
    query = query.substr(0, query.find('#'));
    for (const auto& piece : split(query, "&"))
        names->addObject(Value(piece.substr(0, piece.find('='))));
    return Value(names);
}

std::string trimmedOrEmpty(const std::optional<std::string>& text)
{
    return text ? trimWhitespaceAndNewlines(*text) : std::string();
}

} // namespace

KestoDealDetailWebModel::KestoDealDetailWebModel()
    : shareVo(std::make_shared<KestoShareVo>())
    , dealService(std::make_shared<KestoDealService>())
{
}

KestoDealDetailWebModel::~KestoDealDetailWebModel() = default;

std::string KestoDealDetailWebModel::dealOutLinkPrefix()
{
    return QKHost(QKDealPageHostKey::DealOutLinkPrefix);
}

std::string KestoDealDetailWebModel::dealOutLinkShortPrefix()
{
    // One closing dot is dropped: "out.shop." becomes "out.shop".
    std::string prefix = dealOutLinkPrefix();
    if (!prefix.empty() && prefix.back() == '.') prefix.pop_back();
    return prefix;
}

std::string KestoDealDetailWebModel::dealDetailParameters(const std::string& address) const
{
    // Without a deal the id goes in as 0.
    return KestoUtil::DealDetailURLFormat(
        address, std::to_string(deal ? deal->dealId : 0), dealDetailFrom(), categoryId, sortId);
}

std::string KestoDealDetailWebModel::getDetailUrl()
{
    if (!deal) return {};
    std::optional<std::string> address;
    // For a wap page an address outside the out-link prefix is returned as it stands, neither
    // given parameters nor encoded.
    if (isTaoBaoWap) {
        address = deal->wapUrl;
        const std::string prefix = dealOutLinkPrefix();
        // Only an out-link address gets the parameters; any other, none included, stands.
        if (!address || prefix.empty() || !hasPrefix(*address, prefix)) return address.value_or("");
    } else {
        address = deal->detailUrl;
    }
    // Blanks count as no address here, but an address that passes is used untrimmed.
    if (trimmedOrEmpty(address).empty()) address = deal->dealUrl;
    // No address at all: no page rather than the parameters alone.
    if (trimmedOrEmpty(address).empty()) return {};
    // The parameters go on first, so they are encoded together with the address.
    return urlEncoded(dealDetailParameters(*address));
}

void KestoDealDetailWebModel::getDealDetails(
    const DictionaryPtr& params, std::function<void()> completion, KestoServiceFailure failure)
{
    // The first page starts a new list; later pages leave the earlier items in place.
    if (pageNumber() <= 1) items().clear();
    // Of the caller's parameters just the ids are taken; paging comes from the model itself.
    auto request = makeDictionary({{"ids", params ? params->objectForKey("ids") : Value()},
        {"per_page", pageSize()}, {"page", pageNumber()}, {"image_type", "all"}});
    auto weak = weakAs<KestoDealDetailWebModel>();
    dealService->getDealDetails(
        request,
        [weak, completion = std::move(completion)](const Value& result) {
            // When the model is gone, neither the completion nor the failure is called.
            auto self = weak.lock();
            if (!self) return;
            const Value items = result["items"];
            if (items.isArray() && items.count() > 0) {
                // The first item alone is used. If it is no deal, or the list is empty, the deal
                // already held stays and the completion still runs, so the caller has to check the
                // deal itself.
                if (auto first = items[0].objectAs<KestoDealVo>()) self->deal = first;
            }
            if (completion) completion();
        },
        [weak, failure = std::move(failure)](const QKErrorDescriptionPtr& error) {
            if (!weak.lock()) return;
            if (failure) failure(error);
        });
}

void KestoDealDetailWebModel::resetShareVoContent(int shareType)
{
    if (!deal) return;
    std::string link = deal->shareUrl ? *deal->shareUrl : deal->dealUrl.value_or("");
    shareVo->shareUrl = link;
    shareVo->title = deal->sourceType == 1 ? std::optional<std::string>("奎拉特卖 天天11.11") : deal->title;
    shareVo->imageNormal = deal->imageShareUrl ? deal->imageShareUrl : deal->smallImageUrl;
    const std::string tracked = outUrlString(link + (contains(link, "?") ? "&" : "?"), shareType);
    shareVo->shareUrl = tracked;
    // The own goods message has the price, turned from fen into yuan, and the title, but no link;
    // the other message carries the tracked link.
    if (deal->sourceType == 1) {
        shareVo->message
            = stringWithFormat("仅售%@元, %@", Value(FenToYuanFormat(deal->price)), Value(deal->title));
    } else {
        shareVo->message = stringWithFormat("%@ %@", Value(deal->title), Value(tracked));
    }
}

std::string KestoDealDetailWebModel::outUrlString(const std::string& link, int shareType) const
{
    return KestoShareModel::outUrlString(link, shareType);
}

bool KestoDealDetailWebModel::stringInSet(const Value& collection, const std::string& string)
{
    const Value needle(string);
    if (collection.isArray()) return collection.array()->containsObject(needle);
    if (collection.isDictionary()) {
        // In a dictionary the values are searched, not the keys.
        for (const auto& [key, value] : *collection.dictionary()) {
            if (value == needle) return true;
        }
    }
    return false;
}

std::shared_ptr<KestoSchemeResult> KestoDealDetailWebModel::openScheme(
    const Value& site, const std::string& url, const AppOpenClock&)
{
    // The result's flags are raised one after another: the scheme belongs to the site, opening is
    // allowed, an app was opened. Each early return leaves the later flags down, and canLoadUrl
    // reads from them how far it got.
    auto result = std::make_shared<KestoSchemeResult>();
    if (!site.isDictionary()) return result;
    if (!beginsWithAny(url, site["appScheme"])) return result;
    result->setIsScheme(true);
    // A missing setting reads as 0, so opening has to be switched on by the site.
    if (integerOf(site["enableLocalAppControl"]) < 1) return result;
    result->setEnableOpen(true);
    if (integerOf(site["enableLocalStrategy"]) < 1) return result;

    const Value present = queryNames(url);
    std::vector<std::string> additions;
    if (const Value params = site["scheParams"]; params.isArray()) {
        for (const auto& entry : *params.array()) {
            if (!entry.isDictionary()) continue;
            for (const auto& [key, value] : *entry.dictionary()) {
                if (stringInSet(present, key)) continue;
                additions.push_back(stringWithFormat("%@=%@", Value(key), value));
            }
        }
    }
    std::string link = url;
    if (!additions.empty()) {
        link += contains(url, "?") ? "&" : "?";
        for (std::size_t i = 0; i < additions.size(); ++i)
            link += (i ? "&" : "") + additions[i];
    }
    auto& application = Application::sharedApplication();
    // Asked about the extended link, the one that will be opened. On a refusal the opened flag
    // stays down, and canLoadUrl lets the page try the link.
    if (application.canOpenURL(link)) {
        application.openURL(link);
        result->setOpened(true);
    }
    return result;
}

bool KestoDealDetailWebModel::canLoadUrl(const std::string& url, const AppOpenClock& appOpenClock)
{
    const auto sites = strategySites();
    // Taken before the loop, so it tells of an app opened for an earlier link.
    const bool appOpened = openResult && openResult->opened();
    for (const auto& site : sites) {
        auto result = openScheme(site, url, appOpenClock);
        // The first site that claims the link's scheme settles the answer, and later sites are not
        // asked. The link is refused if opening is not allowed or an app took it, and is otherwise
        // left to the page.
        if (result->isScheme()) {
            if (!result->enableOpen()) return false;
            if (result->opened()) {
                openResult = result;
                return false;
            }
            return true;
        }
        if (!site.isDictionary()) continue;
        const Value control = site["downloadAppControl"];
        // A missing or null control passes and reads as 0 below, while a kind such as an array
        // skips the site.
        if (!control.isNilOrNull() && !control.isNumber() && !control.isString()) continue;
        switch (integerOf(control)) {
        // A download link is refused here in either case; the site's own page is offered just when
        // no app was opened before and there is a callback to show it.
        case 2:
            if (!beginsWithAny(url, site["appDownloadUrl"])) break;
            // A site without its own download page has nothing to show instead.
            if (const auto page = site["selfDownloadUrl"].optionalString();
                !appOpened && appOpenClock && page && !page->empty())
                appOpenClock(dealDetailParameters(*page));
            return false;
        case 1: {
            const std::string store = AppStoreWebPrefix();
            const std::string scheme = schemeOf(url);
            // An "about" address belongs to the web view itself and is not handed to the system.
            const bool web = scheme == "http" || scheme == "https" || scheme == "about";
            if ((!store.empty() && hasPrefix(url, store)) || !web) {
                // Once an app has been opened, a further store or app link is dropped, so one
                // visit does not send the person away twice.
                if (appOpened) return false;
                auto& application = Application::sharedApplication();
                // If the system cannot open the link, the remaining sites are still asked.
                if (application.canOpenURL(url)) {
                    application.openURL(url);
                    return false;
                }
            }
            break;
        }
        case 0:
            // Refuses the download link without offering anything in its place.
            if (beginsWithAny(url, site["appDownloadUrl"])) return false;
            break;
        default:
            break;
        }
    }
    // No site refused the link; with an empty strategy this holds for each link.
    return true;
}

// The class name before the call matters: without it the method would call itself without end. The
// same holds for the three methods below. The callbacks are moved on, so they are empty here after
// the call.
void KestoDealDetailWebModel::addFavorite(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    KestoUserModel::addFavorite(params, std::move(completion), std::move(failure));
}

void KestoDealDetailWebModel::deleteFavorite(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    KestoUserModel::deleteFavorite(params, std::move(completion), std::move(failure));
}

void KestoDealDetailWebModel::addShopConcern(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    KestoUserModel::addShopConcern(params, std::move(completion), std::move(failure));
}

void KestoDealDetailWebModel::deleteShopConcern(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    KestoUserModel::deleteShopConcern(params, std::move(completion), std::move(failure));
}
