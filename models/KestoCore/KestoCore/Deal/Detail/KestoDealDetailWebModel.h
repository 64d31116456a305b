#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Value.h"

class KestoDealService;
class KestoDealVo;
class KestoSchemeResult;
class KestoShareVo;

// The model of every deal detail web screen: the deal and the context it was opened in,
// the page address, the deal fetched by id, the share content, and the ruling on each
// link a detail page is about to load by the URL filter strategy of the data model
// (read anew on every ruling). Main thread.
class KestoDealDetailWebModel : public KestoDealListModel {
public:
    // How the screen opens the service's download page in place of a site's download link.
    using AppOpenClock = std::function<void(const std::string& url)>;

    KestoDealDetailWebModel();
    ~KestoDealDetailWebModel() override;

    std::shared_ptr<KestoDealVo> deal;
    // The "cId" of the opening: category or banner id.
    std::optional<std::string> categoryId;
    // The deal's position in the list it was opened from.
    std::optional<std::string> sortId;
    // Never nullptr.
    std::shared_ptr<KestoShareVo> shareVo;
    std::shared_ptr<KestoDealService> dealService;
    // The marketplace page (wapUrl); otherwise the configured or own page (detailUrl).
    bool isTaoBaoWap = true;
    // The app-link result that last handed a link to another application.
    std::shared_ptr<KestoSchemeResult> openResult;

    // The page address; empty when the deal has none.
    virtual std::string getDetailUrl();
    // {"ids": ...}: the first deal of the reply becomes deal (a reply without deals leaves
    // it); the completion runs in every successful case.
    void getDealDetails(
        const platform::DictionaryPtr& params, std::function<void()> completion, KestoServiceFailure failure);
    // Fills shareVo for a channel tag.
    virtual void resetShareVoContent(int shareType);
    // Whether the page may load url; app links, download links and links leaving the web
    // are handled on the way.
    bool canLoadUrl(const std::string& url, const AppOpenClock& appOpenClock);
    // The app-link test of one site entry.
    std::shared_ptr<KestoSchemeResult> openScheme(
        const platform::Value& site, const std::string& url, const AppOpenClock& appOpenClock);
    // Whether a member of the collection equals the string.
    static bool stringInSet(const platform::Value& collection, const std::string& string);
    std::string outUrlString(const std::string& link, int shareType) const;

    // The user model's favourite and shop changes, which the detail pages call through
    // here (the shop page's model follows shops only).
    virtual void addFavorite(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    virtual void deleteFavorite(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    virtual void addShopConcern(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    virtual void deleteShopConcern(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // The deal out-link host prefix ("http://" + first label + "."), and its short form
    // without the final dot.
    static std::string dealOutLinkPrefix();
    static std::string dealOutLinkShortPrefix();

private:
    std::string dealDetailParameters(const std::string& address) const;
};
