#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "platform/foundation/Value.h"

inline constexpr const char* KestoFavoriteShopDidChangeNotification = "KestoFavoriteShopDidChangeNotification";

class KestoDealDetailWebModel;
class QKBaseViewCTL;

// One favourite change of a detail page, sent through its model: a deal or a shop,
// added or removed. The screen is held weakly; done(success) runs after the reply
// once the tips and the change notification are out.
struct KestoDetailFavoriteChange {
    bool add = true;
    bool shop = false;
    // Counted as success on an add of a deal only.
    bool conflictIsSuccess = true;
    // The tip of a change that went through; none when empty.
    std::optional<std::string> successTip;
};

void KestoSendDetailFavoriteChange(const std::shared_ptr<QKBaseViewCTL>& screen,
    const std::shared_ptr<KestoDealDetailWebModel>& model, const KestoDetailFavoriteChange& change,
    const platform::Value& subject, std::function<void(bool success)> done);

// A failed favourite request: loaders off; 401 opens the login screen.
void KestoDetailFavoriteError(QKBaseViewCTL& screen, const QKErrorDescriptionPtr& error);

// The detail model of a page's kept parameters: "deal", "pageFrom", "cId", "sortId".
std::shared_ptr<KestoDealDetailWebModel> KestoDealDetailModelFor(const platform::DictionaryPtr& dealDic);
// Adds the parameters' entries to the kept ones.
void KestoKeepDealParameters(const platform::DictionaryPtr& dealDic, const platform::Value& params);
// Runs the step that waited for the login, once.
void KestoRunWaitingStep(std::function<void()>& step);

// Whether the ids (numbers or texts) hold the id.
bool KestoIdListContains(const platform::ArrayPtr& ids, std::int64_t id);
// Whether the ids hold one that is the same number as id (a number or a text of digits) or
// the same text; texts that are no numbers never match a number.
bool KestoIdListContains(const platform::ArrayPtr& ids, const platform::Value& id);
