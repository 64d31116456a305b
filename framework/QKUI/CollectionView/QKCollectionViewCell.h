#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"

// The framework's grid cell: it holds the object it shows as `item`. Subclasses answer
// the identifier they are registered under with the collection view.
class QKCollectionViewCell : public platform::CollectionViewCell {
public:
    explicit QKCollectionViewCell(MakeKey key, const platform::Rect& frame = {})
        : CollectionViewCell(key, frame)
    {
    }

    // Class-level hook; subclasses shadow it (QKCollectionCellClass::of picks the most derived).
    static std::optional<std::string> qkIdentifier() { return std::nullopt; }

    const std::shared_ptr<platform::Object>& item() const { return item_; }
    // Keeps the object when it is another one.
    virtual void setObject(std::shared_ptr<platform::Object> object);

protected:
    std::shared_ptr<platform::Object> item_;
};

// What a data source needs of a cell class: its name, its identifier and a maker.
struct QKCollectionCellClass {
    std::string name;
    std::function<std::optional<std::string>()> qkIdentifier;
    std::function<std::shared_ptr<platform::CollectionViewCell>()> make;

    template <typename Cell> static QKCollectionCellClass of(std::string name)
    {
        return QKCollectionCellClass {std::move(name), [] { return Cell::qkIdentifier(); },
            [] {
                return std::static_pointer_cast<platform::CollectionViewCell>(platform::makeShared<Cell>());
            }};
    }
};

// The kind of supplementary view (header, footer…) an item stands for.
class QKCollectionSupplementaryViewItem : public platform::Object {
public:
    std::string viewKind;
};
