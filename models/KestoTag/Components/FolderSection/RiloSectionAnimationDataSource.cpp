/*
 * Feeds a fold-out table and animates its sections as their headers report being opened or closed.
 * A section's open flag decides how many rows the table is told about, so the flags change before
 * rows are inserted or deleted. Opening a section folds the recorded previous one, updates the
 * table in one batch and schedules a scroll to the first new row. Row arrays and section records
 * run parallel, indexed by section number. The controller is held weakly, and work on its table is
 * skipped once it is gone.
 */
#include "models/KestoTag/Components/FolderSection/RiloSectionAnimationDataSource.h"

#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionSubListCategoryCell.h"
#include "platform/foundation/RunLoop.h"

using platform::IndexPath;
using platform::TableViewRowAnimation;

std::shared_ptr<RiloSectionAnimationDataSource> RiloSectionAnimationDataSource::initWithItems(
    std::vector<QKItems> items, std::vector<std::shared_ptr<SectionInfo>> sections)
{
    auto source = std::make_shared<RiloSectionAnimationDataSource>();
    // Brings the row arrays into step with the section records: with 3 sections and 2 arrays the
    // third section gets an empty array, and surplus arrays are dropped.
    items.resize(sections.size());
    source->sectionItems() = std::move(items);
    // Sections are headed by views, not titles; the base only needs to know they are there.
    source->setSections(std::vector<std::string>(sections.size()));
    // Moved last, because the size() calls above still need the vector.
    source->sectionInfos_ = std::move(sections);
    return source;
}

std::shared_ptr<platform::TableView> RiloSectionAnimationDataSource::table() const
{
    auto screen = controller();
    return screen ? screen->tableView() : nullptr;
}

// Counts a section's items whether or not it is open, so index paths can be built for rows about
// to appear or vanish. An index out of range counts as 0.
std::size_t RiloSectionAnimationDataSource::itemCount(int section)
{
    if (section < 0 || section >= static_cast<int>(sectionItems().size())) return 0;
    return sectionItems()[section].size();
}

int RiloSectionAnimationDataSource::numberOfSectionsInTableView(platform::TableView&)
{
    return static_cast<int>(sectionInfos_.size());
}

int RiloSectionAnimationDataSource::numberOfRowsInSection(platform::TableView&, int section)
{
    if (section < 0 || section >= static_cast<int>(sectionInfos_.size())) return 0;
    return sectionInfos_[section]->open() ? static_cast<int>(itemCount(section)) : 0;
}

QKCellClass RiloSectionAnimationDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryItem>(object))
        return QKCellClass::of<KestoFoldSectionSubListCategoryCell>("KestoFoldSectionSubListCategoryCell");
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}

std::optional<std::string> RiloSectionAnimationDataSource::titleForHeaderInSection(platform::TableView&, int)
{
    return std::nullopt;
}

void RiloSectionAnimationDataSource::willAppearAtIndexPath(
    platform::TableView& tableView, platform::TableViewCell& cell, IndexPath indexPath)
{
    QKSectionedDataSource::willAppearAtIndexPath(tableView, cell, indexPath);
    auto item = std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryItem>(
        objectForRowAtIndexPath(tableView, indexPath));
    auto owner = std::dynamic_pointer_cast<RiloSectionController>(controller());
    if (!item || !item->categoryVo || !owner) return;
    // Selection is put back as the row comes on screen, with neither animation nor scrolling.
    if (owner->currentCategoryUrlName() == item->categoryVo->urlName)
        tableView.selectRowAtIndexPath(indexPath, false, platform::TableViewScrollPosition::None);
}

void RiloSectionAnimationDataSource::sectionHeaderViewSectionOpened(SectionHeaderView& header, int section)
{
    if (section < 0 || section >= static_cast<int>(sectionInfos_.size())) return;
    auto owner = std::dynamic_pointer_cast<RiloSectionController>(controller());
    const auto& info = sectionInfos_[section];
    // An opening report for a section that is already open is treated as a close, and the header
    // is unselected to match.
    if (info->open()) {
        sectionHeaderViewSectionClosed(header, section);
        header.setSelected(false);
        return;
    }
    info->setOpen(true);
    if (owner) owner->setCatViewClose(false);
    std::vector<IndexPath> inserted;
    for (std::size_t row = 0; row < itemCount(section); ++row)
        inserted.push_back({section, static_cast<int>(row)});
    std::vector<IndexPath> deleted;
    const auto closeRows = [&](int other) {
        for (std::size_t row = 0; row < itemCount(other); ++row)
            deleted.push_back({other, static_cast<int>(row)});
    };
    const int previous = openSectionIndex_;
    if (previous != notFound && previous >= 0 && previous < static_cast<int>(sectionInfos_.size())) {
        // Marked closed first, so the sweep below skips this section and its rows are not listed
        // for deletion twice. Passing false flips the header without it reporting back here.
        sectionInfos_[previous]->setOpen(false);
        if (auto previousHeader = sectionInfos_[previous]->headerView)
            previousHeader->toggleOpenWithUserAction(false);
        closeRows(previous);
    }
    // A one-time sweep that also folds open sections which openSectionIndex_ does not record. It
    // stays off until setCloseAutomatical(true) is called.
    if (closeAutomatical_) {
        closeAutomatical_ = false;
        for (int i = 0; i < static_cast<int>(sectionInfos_.size()); ++i) {
            const auto& other = sectionInfos_[i];
            if (i == section || itemCount(i) == 0 || !other->open()) continue;
            other->setOpen(false);
            if (auto otherHeader = other->headerView) {
                otherHeader->setFirstClick(true);
                // The toggle flips the header's state, so one that is not selected must be left
                // alone or it would end up looking open.
                if (otherHeader->isSelected()) otherHeader->toggleOpenWithUserAction(false);
            }
            closeRows(i);
        }
    }
    // The directions follow the move: from section 4 to 1, new rows enter from the top and old
    // ones leave to the bottom; from 1 to 4 it is the reverse. With nothing open before, the first
    // case applies.
    const bool fromTop = previous == notFound || section < previous;
    const auto out = fromTop ? TableViewRowAnimation::Bottom : TableViewRowAnimation::Top;
    const auto in = fromTop ? TableViewRowAnimation::Top : TableViewRowAnimation::Bottom;
    if (auto tableView = table()) {
        tableView->beginUpdates();
        tableView->deleteRowsAtIndexPaths(deleted, out);
        tableView->insertRowsAtIndexPaths(inserted, in);
        tableView->endUpdates();
    }
    openSectionIndex_ = section;
    if (inserted.empty()) return;
    // The pending scroll must not keep this object alive. The section may also fold within the 0.2
    // seconds, which is why scroll checks the path again against the table.
    auto weak = std::weak_ptr<RiloSectionAnimationDataSource>(
        std::static_pointer_cast<RiloSectionAnimationDataSource>(shared_from_this()));
    const IndexPath first = inserted.front();
    platform::RunLoop::main().postDelayed(0.2, [weak, first] {
        if (auto self = weak.lock()) self->scrollToIndexPath(first);
    });
}

void RiloSectionAnimationDataSource::sectionHeaderViewSectionClosed(SectionHeaderView&, int section)
{
    if (auto owner = std::dynamic_pointer_cast<RiloSectionController>(controller()))
        owner->setCatViewClose(true);
    if (section >= 0 && section < static_cast<int>(sectionInfos_.size())) {
        sectionInfos_[section]->setOpen(false);
        auto tableView = table();
        if (tableView && section < tableView->numberOfSections()) {
            // The rows to delete come from the table's own count, not from itemCount, so the
            // deletion matches what the table holds.
            const int shown = tableView->numberOfRowsInSection(section);
            std::vector<IndexPath> rows;
            for (int row = 0; row < shown; ++row)
                rows.push_back({section, row});
            if (!rows.empty()) tableView->deleteRowsAtIndexPaths(rows, TableViewRowAnimation::Top);
        }
    }
    // With no section recorded, the next opening has no previous one to fold.
    openSectionIndex_ = notFound;
}

void RiloSectionAnimationDataSource::scroll(IndexPath indexPath, bool animated)
{
    auto tableView = table();
    // Paths past the table's current counts are dropped, so a late request for a folded row does
    // nothing.
    if (!tableView || indexPath.section >= tableView->numberOfSections()) return;
    if (indexPath.row >= tableView->numberOfRowsInSection(indexPath.section)) return;
    tableView->scrollToRowAtIndexPath(indexPath, platform::TableViewScrollPosition::Top, animated);
}

void RiloSectionAnimationDataSource::scrollToIndexPath(IndexPath indexPath)
{
    scroll(indexPath, true);
}

void RiloSectionAnimationDataSource::scrollToIndexPathWithoutAnimation(IndexPath indexPath)
{
    scroll(indexPath, false);
}
