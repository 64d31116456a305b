#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class TableView;
}

class QKUICellBackgroundView;

// The base of every cell: a class-level row height, nib name and reuse identifier, and an
// object the cell shows. The base stores no object.
class QKTableViewBaseCell : public platform::TableViewCell {
public:
    explicit QKTableViewBaseCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // Class-level hooks; subclasses shadow them (QKCellClass::of picks the most derived).
    static double tableView(platform::TableView& tableView, const std::shared_ptr<platform::Object>& object);
    static std::optional<std::string> nibName() { return std::nullopt; }
    static std::optional<std::string> qkIdentifier() { return std::nullopt; }

    virtual std::shared_ptr<platform::Object> object() const { return nullptr; }
    virtual void setObject(std::shared_ptr<platform::Object> object);

    // A reused cell drops its object before it shows another row.
    void prepareForReuse() override;
};

// The usual base: keeps the object as `item`.
class QKTableViewCell : public QKTableViewBaseCell {
public:
    explicit QKTableViewCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    const std::shared_ptr<platform::Object>& item() const { return item_; }
    std::shared_ptr<platform::Object> object() const override { return item_; }
    void setObject(std::shared_ptr<platform::Object> object) override;

protected:
    std::shared_ptr<platform::Object> item_;
};

// A cell of a grouped list drawing its own rounded background. Always the subtitle style.
class QKTableViewBorderCell : public QKTableViewCell {
public:
    explicit QKTableViewBorderCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // 1 single, 2 first, 3 last, 4 middle.
    void setPosition(int position);
    std::shared_ptr<QKUICellBackgroundView> cellBackgroundView() const;

protected:
    // For subclasses made with a style of their own instead of the subtitle style.
    struct OwnStyle { };
    QKTableViewBorderCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier, OwnStyle);
};

// What a data source needs of a cell class: its name, class hooks and a maker.
struct QKCellClass {
    std::string name;
    std::function<double(platform::TableView&, const std::shared_ptr<platform::Object>&)> rowHeight;
    std::function<std::optional<std::string>()> nibName;
    std::function<std::optional<std::string>()> qkIdentifier;
    std::function<std::shared_ptr<platform::TableViewCell>(platform::TableViewCellStyle, const std::string&)>
        make;

    template <typename Cell> static QKCellClass of(std::string name)
    {
        return QKCellClass {std::move(name),
            [](platform::TableView& t, const std::shared_ptr<platform::Object>& o) {
                return Cell::tableView(t, o);
            },
            [] { return Cell::nibName(); }, [] { return Cell::qkIdentifier(); },
            [](platform::TableViewCellStyle style, const std::string& id) {
                return std::static_pointer_cast<platform::TableViewCell>(
                    platform::makeShared<Cell>(style, id));
            }};
    }
    // The identifier the table pools the cells under.
    std::string reuseIdentifier() const
    {
        auto id = qkIdentifier ? qkIdentifier() : std::nullopt;
        return id ? *id : name;
    }
};
