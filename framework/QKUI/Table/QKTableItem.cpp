/*
 * Makes the row items archivable and builds the captioned view item. Both classes are registered
 * with the unarchiver during static initialisation, and the two coder methods of the view item
 * must agree on the keys "caption" and "view".
 */
#include "framework/QKUI/Table/QKTableItem.h"

#include "platform/ui/View.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKTableItem>();
    platform::KeyedUnarchiver::registerCodingClass<QKTableViewItem>();
    return true;
}();

} // namespace

std::shared_ptr<QKTableItem> QKTableItem::initWithCoder(platform::KeyedUnarchiver&)
{
    return std::make_shared<QKTableItem>();
}

void QKTableViewItem::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(caption, "caption");
    // The cast doubles as the null check: without a view, or with one that cannot code itself, no
    // "view" key is written.
    if (std::dynamic_pointer_cast<platform::Coding>(view))
        coder.encodeObject(platform::Value(std::static_pointer_cast<platform::Object>(view)), "view");
}

std::shared_ptr<QKTableViewItem> QKTableViewItem::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto item = std::make_shared<QKTableViewItem>();
    item->caption = coder.decodeStringForKey("caption");
    item->view = coder.decodeObjectForKey("view").objectAs<platform::View>();
    return item;
}

std::shared_ptr<QKTableViewItem> QKTableViewItem::itemWithCaption(
    std::optional<std::string> caption, std::shared_ptr<platform::View> view)
{
    auto item = std::make_shared<QKTableViewItem>();
    item->caption = std::move(caption);
    item->view = std::move(view);
    return item;
}
