/*
 * Loads the user's addresses and turns the reply into table rows. Both load methods end in the
 * same service call, and takeAddresses rebuilds the rows and settles the choice before the
 * caller's completion runs, so that completion can already read the new items and addressVo. The
 * loading flag is cleared on success and on failure.
 */
#include "Source/Personal/Address/KestoAddressListModel.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

using platform::Value;

KestoAddressListModel::KestoAddressListModel()
    : dealService_(KestoAddressManageService::make())
{
}

void KestoAddressListModel::takeAddresses(const Value& reply)
{
    // Cleared first, so a reply without an "items" array leaves an empty list, not the old rows.
    items().clear();
    const platform::Array* records = reply["items"].array();
    const std::string chosenId = addressVo_ && addressVo_->idStr ? *addressVo_->idStr : std::string();
    bool found = false;
    std::shared_ptr<KestoAddressListVo> first;
    if (records) {
        for (const Value& record : *records) {
            auto vo = record.objectAs<KestoAddressListVo>();
            if (!vo) continue;
            if (!first) first = vo;
            if (addressVo_ && !chosenId.empty() && vo->idStr == chosenId) {
                vo->isSelected = true;
                // The choice moves to the newly read object, so it carries the reply's data
                // instead of the caller's older copy.
                addressVo_ = vo;
                found = true;
            }
            auto row = std::make_shared<KestoAddressListItems>();
            row->vo = vo;
            items().push_back(row);
        }
    }
    // A choice of id 7 against a reply with ids 3 and 5 ends up as 3. Without a choice, no row is
    // ticked.
    if (addressVo_ && !found) {
        addressVo_ = first;
        if (first) first->isSelected = true;
    }
}

void KestoAddressListModel::loadAddressListItems(const Value&, ReplyCompletion completion, Failure failure)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    auto params = platform::makeDictionary({
        {"user_id", Value(user && user->userId ? *user->userId : std::string())},
        {"access_token", Value(user && user->token ? *user->token : std::string())},
    });
    setLoading(true);
    auto weakSelf = weakAs<KestoAddressListModel>();
    dealService_->getAddressList(
        params,
        [weakSelf, completion](const Value& reply) {
            // If the model is gone when the reply arrives, neither callback is called.
            auto self = weakSelf.lock();
            if (!self) return;
            self->setLoading(false);
            self->takeAddresses(reply);
            if (completion) completion(reply);
        },
        [weakSelf, failure](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->setLoading(false);
            if (failure) failure(error);
        });
}

void KestoAddressListModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    loadAddressListItems(
        Value(), [completion](const Value&) {
            if (completion) completion(nullptr);
        },
        std::move(failure));
}
