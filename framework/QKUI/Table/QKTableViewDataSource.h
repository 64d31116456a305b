#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

// What list screens need of a data source beyond the platform's: the object of a row,
// the cell class for an object, the row of an object and a hook as a cell appears.
class QKTableViewDataSourceInterface : public platform::TableViewDataSource {
public:
    virtual std::shared_ptr<platform::Object> objectForRowAtIndexPath(
        platform::TableView&, platform::IndexPath)
        = 0;
    virtual QKCellClass cellClassForObject(platform::TableView&, const std::shared_ptr<platform::Object>&)
        = 0;
    virtual std::optional<platform::IndexPath> indexPathForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>&)
        = 0;
    virtual void willAppearAtIndexPath(platform::TableView&, platform::TableViewCell&, platform::IndexPath)
        = 0;
};

using QKItems = std::vector<std::shared_ptr<platform::Object>>;

// One section of rows; each object is shown by the cell class the hook picks for it.
class QKTableViewDataSource : public platform::Object, public QKTableViewDataSourceInterface {
public:
    QKTableViewDataSource() = default;
    explicit QKTableViewDataSource(QKItems items)
        : items_(std::move(items))
    {
    }

    QKItems& items() { return items_; }
    void setItems(QKItems items) { items_ = std::move(items); }
    // A cell class without a nib of its own is looked up as a nib named by its identifier.
    bool loadNibWithClassName() const { return loadNibWithClassName_; }
    void setLoadNibWithClassName(bool load) { loadNibWithClassName_ = load; }

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;

    // Null past the last row.
    std::shared_ptr<platform::Object> objectForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;
    // Flush cells for views (bordered for border cells), QKTableViewCell for the rest.
    QKCellClass cellClassForObject(platform::TableView&, const std::shared_ptr<platform::Object>&) override;
    std::optional<platform::IndexPath> indexPathForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>&) override
    {
        return std::nullopt;
    }
    void willAppearAtIndexPath(platform::TableView&, platform::TableViewCell&, platform::IndexPath) override
    {
    }

    // No index by default.
    virtual std::optional<std::vector<std::string>> sectionIndexTitlesForTableView(platform::TableView&)
    {
        return std::nullopt;
    }
    // -1 after scrolling to the table's header for the first title.
    virtual int sectionForSectionIndexTitle(platform::TableView&, const std::string& title, int atIndex);

protected:
    // The dequeued or newly made cell for the class.
    std::shared_ptr<platform::TableViewCell> makeCell(platform::TableView&, const QKCellClass& cellClass);

    QKItems items_;
    bool loadNibWithClassName_ = false;
};

// Rows in titled sections, or one flat list when there are no sections.
class QKSectionedDataSource : public QKTableViewDataSource {
public:
    QKSectionedDataSource() = default;
    QKSectionedDataSource(std::vector<QKItems> items, std::vector<std::string> sections);
    // Strings open sections titled by them; other objects join the section opened last.
    // Objects before the first string are dropped.
    struct Entry {
        std::optional<std::string> title;
        std::shared_ptr<platform::Object> object;
        Entry(const char* t)
            : title(t)
        {
        }
        Entry(std::string t)
            : title(std::move(t))
        {
        }
        template <typename T>
        Entry(std::shared_ptr<T> o)
            : object(std::static_pointer_cast<platform::Object>(std::move(o)))
        {
        }
    };
    static std::shared_ptr<QKSectionedDataSource> dataSourceWithObjects(const std::vector<Entry>& objects);

    const std::optional<std::vector<std::string>>& sections() const { return sections_; }
    void setSections(std::optional<std::vector<std::string>> sections) { sections_ = std::move(sections); }
    std::vector<QKItems>& sectionItems() { return sectionItems_; }

    int numberOfSectionsInTableView(platform::TableView&) override;
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::Object> objectForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;
    std::optional<platform::IndexPath> indexPathForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>&) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;

    bool removeItemAtIndexPath(platform::IndexPath indexPath)
    {
        return removeItemAtIndexPath(indexPath, false);
    }
    // True when the emptied section went too. The table is not updated here.
    bool removeItemAtIndexPath(platform::IndexPath indexPath, bool andSectionIfEmpty);

private:
    std::optional<std::vector<std::string>> sections_;
    std::vector<QKItems> sectionItems_;
};
