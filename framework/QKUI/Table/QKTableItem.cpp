#include "framework/QKUI/Table/QKTableItem.h"

#include "platform/ui/View.h"

std::shared_ptr<QKTableViewItem> QKTableViewItem::itemWithCaption(
    std::optional<std::string> caption, std::shared_ptr<platform::View> view)
{
    auto item = std::make_shared<QKTableViewItem>();
    item->caption = std::move(caption);
    item->view = std::move(view);
    return item;
}
