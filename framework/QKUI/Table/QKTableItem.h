#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"

namespace platform {
class View;
}

// The base of the framework's row items: something a data source can hand to a cell.
// Archivable, but it writes nothing of its own (userInfo stays out).
class QKTableItem : public platform::Object, public platform::Coding {
public:
    std::shared_ptr<platform::Object> userInfo;

    static constexpr const char* codingClassName() { return "QKTableItem"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver&) const override { }
    static std::shared_ptr<QKTableItem> initWithCoder(platform::KeyedUnarchiver&);
};

// A row showing a whole view, with an optional caption.
class QKTableViewItem : public QKTableItem {
public:
    static std::shared_ptr<QKTableViewItem> itemWithCaption(
        std::optional<std::string> caption, std::shared_ptr<platform::View> view);

    std::optional<std::string> caption;
    std::shared_ptr<platform::View> view;

    // The caption under "caption" and the view under "view". Views have no archived form
    // on this platform, so a view travels only when it can code itself.
    static constexpr const char* codingClassName() { return "QKTableViewItem"; }
    std::string className() const override { return codingClassName(); }
    std::vector<std::string> superclassNames() const override { return {"QKTableItem"}; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKTableViewItem> initWithCoder(platform::KeyedUnarchiver& coder);
};

// The row shown by QKLoadingCell while a page loads.
class QKLoadingItem : public platform::Object {
public:
    std::optional<std::string> text;
    bool isGroupTable = false;
};
