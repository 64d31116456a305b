/*
 * Stores the object a grid cell shows, leaving item_ untouched when the same one is set again.
 */
#include "framework/QKUI/CollectionView/QKCollectionViewCell.h"

void QKCollectionViewCell::setObject(std::shared_ptr<platform::Object> object)
{
    if (object != item_) item_ = std::move(object);
}
