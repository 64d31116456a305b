#pragma once

#include "framework/QKUI/Table/QKTableViewDataSource.h"

class KestoWishListItem;

// The local wish rows; other objects have no cell of their own.
class KestoWishListDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    // Removes the first row of the same word and slides it out to the left.
    void didDeleteWishListItem(const KestoWishListItem& item, platform::TableView& tableView);
};
