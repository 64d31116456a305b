#include "framework/QKUI/CollectionView/QKCollectionViewDataSource.h"

#include "platform/ui/CollectionView.h"

using namespace platform;

int QKCollectionViewDataSource::numberOfSectionsInCollectionView(CollectionView&)
{
    return sections_.empty() ? 1 : int(sections_.size());
}

const Value* QKCollectionViewDataSource::listForSection(int section) const
{
    if (sections_.empty()) return nullptr;
    if (section < 0 || size_t(section) >= items_.size()) return nullptr;
    return &items_[size_t(section)];
}

int QKCollectionViewDataSource::numberOfItemsInSection(CollectionView&, int section)
{
    if (sections_.empty()) return int(items_.size());
    // A section without its array (or with something else in its place) is empty.
    const Value* list = listForSection(section);
    return list && list->array() ? int(list->array()->count()) : 0;
}

std::shared_ptr<Object> QKCollectionViewDataSource::objectForRowAtIndexPath(CollectionView&, IndexPath ip)
{
    if (ip.row < 0) return nullptr;
    const size_t row = size_t(ip.row);
    if (const Value* list = listForSection(ip.section)) {
        const Array* array = list->array();
        return array ? array->objectAtIndex(row).object() : nullptr;
    }
    // Past the sections' arrays the flat list is read, as the lookup falls back to it.
    return row < items_.size() ? items_[row].object() : nullptr;
}

QKCollectionCellClass QKCollectionViewDataSource::cellClassForObject(
    CollectionView&, const std::shared_ptr<Object>&)
{
    return QKCollectionCellClass::of<QKCollectionViewCell>("QKCollectionViewCell");
}

std::shared_ptr<CollectionViewCell> QKCollectionViewDataSource::cellForItemAtIndexPath(
    CollectionView& view, IndexPath ip)
{
    auto object = objectForRowAtIndexPath(view, ip);
    auto cellClass = cellClassForObject(view, object);
    std::shared_ptr<CollectionViewCell> cell;
    // A class without an identifier cannot be pooled: it gets a new cell each time.
    if (auto id = cellClass.qkIdentifier ? cellClass.qkIdentifier() : std::nullopt)
        cell = view.dequeueReusableCellWithReuseIdentifier(*id, ip);
    if (!cell) cell = cellClass.make();
    if (auto* own = dynamic_cast<QKCollectionViewCell*>(cell.get())) own->setObject(object);
    return cell;
}
