#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewDataSource.h"

// Who is told that the user asked to delete a row.
class KestoMyFavoriteDataSourceDelegate {
public:
    virtual ~KestoMyFavoriteDataSourceDelegate() = default;
    virtual void itemDelete(const std::shared_ptr<platform::Object>& item) = 0;
};

// The rows kept on the device only: favourite goods and shops of the data model, and the
// start-sell and open-group reminders of their stores. Main thread.
class KestoMyFavoriteDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;

    std::shared_ptr<KestoMyFavoriteDataSourceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoMyFavoriteDataSourceDelegate> delegate) { delegate_ = std::move(delegate); }

    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    void commitEditingStyle(
        platform::TableView& tableView, platform::TableViewCellEditingStyle style, platform::IndexPath path) override;
    // Takes the deleted item's row out (the first whose deal has the same id), lets the
    // item's own store forget it, and slides the row out to the left.
    void didDeleteItem(const std::shared_ptr<platform::Object>& item, platform::TableView& tableView);

private:
    std::weak_ptr<KestoMyFavoriteDataSourceDelegate> delegate_;
};
