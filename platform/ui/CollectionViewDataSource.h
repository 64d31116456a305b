#pragma once

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"

namespace platform {

class CollectionView;
class CollectionViewCell;
class CollectionReusableView;

// What a collection view asks for its items. Cells come from
// CollectionView::dequeueReusableCellWithReuseIdentifier.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, IndexPath) = 0;
    // Null: nothing shown for that element.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView&, const std::string& /*kind*/, IndexPath)
    {
        return nullptr;
    }
};

} // namespace platform
