#pragma once

#include <string>

#include "models/KestoCore/KestoCore/Common/Model/KestoDealModel.h"

// The reply a reminder model's load-finished notification carries as its object.
class KestoRemindReply : public platform::Object {
public:
    explicit KestoRemindReply(platform::DictionaryPtr result)
        : reply(std::move(result))
    {
    }
    platform::DictionaryPtr reply;
};

// What the older reminder models share: the fresh records of every stored deal id in one
// request (up to 100 deals), reported by notifications under each model's own names.
class KestoRemindListModel : public KestoDealModel {
public:
    using KestoDealModel::KestoDealModel;

    void loadItems() override;
    // The service's reply {"items": deals, ...}, or nil for an empty store.
    void getStartSellRemindFinish(const platform::DictionaryPtr& result) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

protected:
    struct Names {
        const char* didStart;
        const char* didLoadFinish;
        const char* didNetworkError;
        // The open-group model hands the service's error dictionary on; the start-sell one does not.
        bool errorInfo;
    };
    virtual Names names() const = 0;
    // The stored records, each with its "dealId".
    virtual platform::ArrayPtr reminderRecords() const = 0;
};
