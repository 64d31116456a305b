/*
 * Feeds a table from one flat list of objects or from titled sections. For a row, the source finds
 * the object, picks a cell class from the object's type, takes a pooled cell or makes one, and
 * calls willAppearAtIndexPath last, when the cell is set up. The sectioned source has two modes:
 * without sections_ it uses the inherited flat list, and with it the titles and sectionItems_ run
 * in parallel by index, so both must change together.
 */
#include "framework/QKUI/Table/QKTableViewDataSource.h"

#include "framework/QKUI/Table/QKTableFlushViewCell.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

using platform::IndexPath;
using platform::TableView;

int QKTableViewDataSource::numberOfRowsInSection(TableView&, int)
{
    return static_cast<int>(items_.size());
}

std::shared_ptr<platform::Object> QKTableViewDataSource::objectForRowAtIndexPath(
    TableView&, IndexPath indexPath)
{
    // A path outside the list gives null, which cellClassForObject maps to the plain
    // QKTableViewCell.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(items_.size())) return nullptr;
    return items_[indexPath.row];
}

QKCellClass QKTableViewDataSource::cellClassForObject(
    TableView&, const std::shared_ptr<platform::Object>& object)
{
    // Tested before the view case, since a cell is itself a view and would otherwise get the flush
    // cell without a border.
    if (std::dynamic_pointer_cast<QKTableViewBorderCell>(object))
        return QKCellClass::of<QKTableFlushViewBorderCell>("QKTableFlushViewBorderCell");
    if (std::dynamic_pointer_cast<platform::View>(object))
        return QKCellClass::of<QKTableFlushViewCell>("QKTableFlushViewCell");
    return QKCellClass::of<QKTableViewCell>("QKTableViewCell");
}

std::shared_ptr<platform::TableViewCell> QKTableViewDataSource::makeCell(
    TableView& tableView, const QKCellClass& cls)
{
    auto identifier = cls.reuseIdentifier();
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier)) return cell;
    std::optional<std::string> nib = cls.nibName ? cls.nibName() : std::nullopt;
    if (!nib && loadNibWithClassName_) nib = identifier;
    if (nib && platform::Nib::hasNib(*nib)) {
        auto objects = platform::Nib::loadNibNamed(*nib);
        if (!objects.empty()) {
            // Only the first object of the nib is tried. If the nib is unknown, empty or starts
            // with something other than a cell, the maker of the class is used below.
            if (auto cell = std::dynamic_pointer_cast<platform::TableViewCell>(objects.front())) return cell;
        }
    }
    return cls.make(platform::TableViewCellStyle::Default, identifier);
}

std::shared_ptr<platform::TableViewCell> QKTableViewDataSource::cellForRowAtIndexPath(
    TableView& tableView, IndexPath indexPath)
{
    auto object = objectForRowAtIndexPath(tableView, indexPath);
    auto cell = makeCell(tableView, cellClassForObject(tableView, object));
    if (auto qk = std::dynamic_pointer_cast<QKTableViewCell>(cell)) qk->setObject(object);
    willAppearAtIndexPath(tableView, *cell, indexPath);
    return cell;
}

int QKTableViewDataSource::sectionForSectionIndexTitle(
    TableView& tableView, const std::string& title, int atIndex)
{
    // With a header view, the first index entry stands for that header: the table scrolls to it
    // and -1 names no section.
    if (tableView.tableHeaderView() && atIndex == 0) {
        tableView.scrollRectToVisible(tableView.tableHeaderView()->bounds(), false);
        return -1;
    }
    int sections = tableView.numberOfSections();
    if (!title.empty()) {
        // The first character, a whole UTF-8 sequence.
        std::size_t len = 1;
        // Continuation bytes have the form 10xxxxxx, so the loop stops at the next character: "é"
        // is C3 A9 and gives a length of 2. With C3 alone, a title starting with "è" would match
        // as well.
        while (len < title.size() && (static_cast<unsigned char>(title[len]) & 0xC0) == 0x80)
            ++len;
        auto first = title.substr(0, len);
        if (auto source = tableView.dataSource()) {
            for (int s = 0; s < sections; ++s) {
                auto header = source->titleForHeaderInSection(tableView, s);
                if (header && header->starts_with(first)) return s;
            }
        }
    }
    // Reached when no header matches. With 3 sections an index of 5 gives 2 and an index of 1
    // stays 1.
    return atIndex >= sections ? sections - 1 : atIndex;
}

QKSectionedDataSource::QKSectionedDataSource(std::vector<QKItems> items, std::vector<std::string> sections)
    : sections_(std::move(sections))
    , sectionItems_(std::move(items))
{
}

std::shared_ptr<QKSectionedDataSource> QKSectionedDataSource::dataSourceWithObjects(
    const std::vector<Entry>& objects)
{
    std::vector<QKItems> items;
    std::vector<std::string> sections;
    for (const auto& entry : objects) {
        // A titled entry opens a section and its object is not used. Later entries go into the
        // section opened last, and objects before the first title are dropped.
        if (entry.title) {
            sections.push_back(*entry.title);
            items.emplace_back();
        } else if (!items.empty()) {
            items.back().push_back(entry.object);
        }
    }
    return std::make_shared<QKSectionedDataSource>(std::move(items), std::move(sections));
}

int QKSectionedDataSource::numberOfSectionsInTableView(TableView&)
{
    return sections_ ? static_cast<int>(sections_->size()) : 1;
}

int QKSectionedDataSource::numberOfRowsInSection(TableView&, int section)
{
    if (!sections_) return static_cast<int>(items_.size());
    if (section < 0 || section >= static_cast<int>(sectionItems_.size())) return 0;
    return static_cast<int>(sectionItems_[section].size());
}

std::optional<std::string> QKSectionedDataSource::titleForHeaderInSection(TableView&, int section)
{
    if (!sections_ || section < 0 || section >= static_cast<int>(sections_->size())) return std::nullopt;
    return (*sections_)[section];
}

std::shared_ptr<platform::Object> QKSectionedDataSource::objectForRowAtIndexPath(
    TableView& t, IndexPath indexPath)
{
    if (!sections_) return QKTableViewDataSource::objectForRowAtIndexPath(t, indexPath);
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sectionItems_.size())) return nullptr;
    const auto& rows = sectionItems_[indexPath.section];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return nullptr;
    return rows[indexPath.row];
}

std::optional<IndexPath> QKSectionedDataSource::indexPathForObject(
    TableView&, const std::shared_ptr<platform::Object>& object)
{
    if (!sections_) {
        // Objects are compared by pointer, not by content, and the first occurrence wins when one
        // is listed twice. IndexPath::make takes the row before the section.
        for (std::size_t r = 0; r < items_.size(); ++r)
            if (items_[r] == object) return IndexPath::make(static_cast<int>(r), 0);
        return std::nullopt;
    }
    for (std::size_t s = 0; s < sectionItems_.size(); ++s)
        for (std::size_t r = 0; r < sectionItems_[s].size(); ++r)
            if (sectionItems_[s][r] == object)
                return IndexPath::make(static_cast<int>(r), static_cast<int>(s));
    return std::nullopt;
}

std::shared_ptr<platform::TableViewCell> QKSectionedDataSource::cellForRowAtIndexPath(
    TableView& tableView, IndexPath indexPath)
{
    auto object = objectForRowAtIndexPath(tableView, indexPath);
    auto cell = makeCell(tableView, cellClassForObject(tableView, object));
    if (auto qk = std::dynamic_pointer_cast<QKTableViewBaseCell>(cell)) qk->setObject(object);
    auto position = [&] {
        int n = numberOfRowsInSection(tableView, indexPath.section);
        // The count is tested first because a lone row is also row 0. With 3 rows, rows 0, 1 and 2
        // give 2, 4 and 3; a lone row gives 1.
        if (n < 2) return 1;
        if (indexPath.row == 0) return 2;
        return indexPath.row == n - 1 ? 3 : 4;
    };
    if (auto border = std::dynamic_pointer_cast<QKTableViewBorderCell>(cell)) border->setPosition(position());
    willAppearAtIndexPath(tableView, *cell, indexPath);
    return cell;
}

// True means that the whole section went, not just the row; removing a row alone gives false, and
// so does a path out of range. The table is not told here, so the caller has to update it.
bool QKSectionedDataSource::removeItemAtIndexPath(IndexPath indexPath, bool andSectionIfEmpty)
{
    if (sections_ && !sections_->empty()) {
        if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sectionItems_.size()))
            return false;
        auto& rows = sectionItems_[indexPath.section];
        if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return false;
        rows.erase(rows.begin() + indexPath.row);
        if (andSectionIfEmpty && rows.empty()) {
            sectionItems_.erase(sectionItems_.begin() + indexPath.section);
            // The title goes with its rows; left behind, it would shift the later titles against
            // their rows. The check covers a list of rows that has no title.
            if (indexPath.section < static_cast<int>(sections_->size()))
                sections_->erase(sections_->begin() + indexPath.section);
            return true;
        }
        return false;
    }
    if (!sections_ && indexPath.section == 0 && indexPath.row >= 0
        && indexPath.row < static_cast<int>(items_.size()))
        items_.erase(items_.begin() + indexPath.row);
    return false;
}
