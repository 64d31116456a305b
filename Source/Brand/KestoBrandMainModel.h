#pragma once

#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoDealService;

// The brand tab's titles: today's, yesterday's and the last-chance brands, then the
// service's brand tags in its order (a tag is not compared with the fixed three). Items are
// KestoBrandListScrollPageTopBarItem. Main thread.
class KestoBrandMainModel : public QKModel {
public:
    KestoBrandMainModel();
    ~KestoBrandMainModel() override;

    const std::shared_ptr<KestoDealService>& service() const { return service_; }

    // Asks for the brand tags with the caller's parameters; the completion gets nil.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // {"items": KestoCategoryVo...}: the fixed three, then one title per tag.
    void wrapperItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoDealService> service_;
};
