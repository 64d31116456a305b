#pragma once

#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

// One row of the address list.
class KestoAddressListItems : public platform::Object {
public:
    std::shared_ptr<KestoAddressListVo> vo;
};

// The user's addresses, one row each in reply order; never paged. With a current choice
// that has an id, the rows of that id are ticked and the last of them becomes the choice;
// when none has it, the first row does; an empty list leaves no choice. Main thread.
class KestoAddressListModel : public KestoDealListModel {
public:
    using ReplyCompletion = std::function<void(const platform::Value&)>;

    KestoAddressListModel();

    const std::shared_ptr<KestoAddressListVo>& addressVo() const { return addressVo_; }
    void setAddressVo(std::shared_ptr<KestoAddressListVo> vo) { addressVo_ = std::move(vo); }
    const std::shared_ptr<KestoAddressManageService>& dealService() const { return dealService_; }

    // The first argument is not read; the completion gets the service's reply.
    void loadAddressListItems(const platform::Value& params, ReplyCompletion completion, Failure failure);
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The rows of a reply's "items", with the choice applied.
    void takeAddresses(const platform::Value& reply);

private:
    std::shared_ptr<KestoAddressListVo> addressVo_;
    std::shared_ptr<KestoAddressManageService> dealService_;
};

// The edit screen's model: its service sends every request of that screen.
class KestoAddressDetailModel : public QKModel {
public:
    KestoAddressDetailModel()
        : addressManageService_(KestoAddressManageService::make())
    {
    }
    const std::shared_ptr<KestoAddressManageService>& addressManageService() const { return addressManageService_; }

private:
    std::shared_ptr<KestoAddressManageService> addressManageService_;
};
