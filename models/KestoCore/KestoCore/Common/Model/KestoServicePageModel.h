#pragma once

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// A list model whose pages come from one service request each.
class KestoServicePageModel : public QKModel {
public:
    // What a page that arrived becomes in items().
    virtual void wrapperItems(const platform::Value& reply) = 0;

protected:
    template <typename Service>
    using PageRequest = void (Service::*)(const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

    // Sends the page's request: its reply goes through wrapperItems, then the completion
    // runs; a failure reaches the failure block. Neither runs once the model has gone.
    template <typename Service>
    void requestPage(Service& service, PageRequest<Service> request, const platform::DictionaryPtr& params,
        Completion completion, Failure failure)
    {
        (service.*request)(params, pageCompletion(std::move(completion)), pageFailure(std::move(failure)));
    }

private:
    KestoServiceCompletion pageCompletion(Completion completion);
    KestoServiceFailure pageFailure(Failure failure);
};
