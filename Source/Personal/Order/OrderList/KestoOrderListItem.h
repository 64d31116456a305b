#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Button.h"

class KestoOrderBVO;

// One row of the order list.
class KestoOrderListItem : public platform::Object {
public:
    std::shared_ptr<KestoOrderBVO> orderBvo;
};

// A row's pay/confirm or delete button, knowing its row.
class KestoOrderListButton : public platform::Button {
public:
    static std::shared_ptr<KestoOrderListButton> make(const platform::Rect& frame = {})
    {
        auto button = platform::makeShared<KestoOrderListButton>();
        button->setFrame(frame);
        return button;
    }
    using platform::Button::Button;
    std::shared_ptr<KestoOrderListItem> orderSelectedByButton;
};

// Order rows to their cell, the load-more row to its own; one untitled section.
class KestoOrderListDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
