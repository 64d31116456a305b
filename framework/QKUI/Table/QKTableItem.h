#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace platform {
class View;
}

// The base of the framework's row items: something a data source can hand to a cell.
class QKTableItem : public platform::Object {
public:
    std::shared_ptr<platform::Object> userInfo;
};

// A row showing a whole view, with an optional caption.
class QKTableViewItem : public QKTableItem {
public:
    static std::shared_ptr<QKTableViewItem> itemWithCaption(
        std::optional<std::string> caption, std::shared_ptr<platform::View> view);

    std::optional<std::string> caption;
    std::shared_ptr<platform::View> view;
};

// The row shown by QKLoadingCell while a page loads.
class QKLoadingItem : public platform::Object {
public:
    std::optional<std::string> text;
    bool isGroupTable = false;
};
