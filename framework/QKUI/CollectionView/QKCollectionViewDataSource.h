#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/CollectionView/QKCollectionViewCell.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"

// Items of a grid, in one flat list or in sections. With `sections` empty, `items` is the
// list of section 0; otherwise `items` holds one array (a Value array) per section, and
// only the number of `sections` counts. Each object is shown by the cell class the hook
// picks for it. Main thread.
class QKCollectionViewDataSource : public platform::Object, public platform::CollectionViewDataSource {
public:
    QKCollectionViewDataSource()
    {
        items_.reserve(10);
        sections_.reserve(10);
    }

    std::vector<platform::Value>& items() { return items_; }
    void setItems(std::vector<platform::Value> items) { items_ = std::move(items); }
    std::vector<platform::Value>& sections() { return sections_; }
    void setSections(std::vector<platform::Value> sections) { sections_ = std::move(sections); }

    // At least one.
    int numberOfSectionsInCollectionView(platform::CollectionView&) override;
    int numberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView&, platform::IndexPath) override;

    // Null outside the list.
    virtual std::shared_ptr<platform::Object> objectForRowAtIndexPath(
        platform::CollectionView&, platform::IndexPath);
    // QKCollectionViewCell; subclasses map their objects to their cells.
    virtual QKCollectionCellClass cellClassForObject(
        platform::CollectionView&, const std::shared_ptr<platform::Object>& object);

private:
    // The flat list, or the section's own array.
    const platform::Value* listForSection(int section) const;

    std::vector<platform::Value> items_;
    std::vector<platform::Value> sections_;
};
