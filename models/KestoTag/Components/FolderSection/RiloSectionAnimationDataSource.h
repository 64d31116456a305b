#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoTag/Components/FolderSection/SectionHeaderView.h"
#include "models/KestoTag/Components/FolderSection/SectionInfo.h"

class QKTableViewCTL;

// What the accordion needs of the screen whose table it animates.
class RiloSectionController {
public:
    virtual ~RiloSectionController() = default;
    virtual void setCatViewClose(bool closed) = 0;
    // The list's current category url name, for highlighting its row.
    virtual std::optional<std::string> currentCategoryUrlName() const = 0;
};

// The data source of a fold-out table: one SectionInfo per section, a row array per
// section, at most one section open after a user opening; it animates the rows on its
// controller's table. Main thread.
class RiloSectionAnimationDataSource : public QKSectionedDataSource, public SectionHeaderViewDelegate {
public:
    static constexpr int notFound = std::numeric_limits<int>::max();

    static std::shared_ptr<RiloSectionAnimationDataSource> initWithItems(
        std::vector<QKItems> items, std::vector<std::shared_ptr<SectionInfo>> sections);

    std::shared_ptr<QKTableViewCTL> controller() const { return controller_.lock(); }
    void setController(const std::shared_ptr<QKTableViewCTL>& controller) { controller_ = controller; }
    const std::vector<std::shared_ptr<SectionInfo>>& sectionInfos() const { return sectionInfos_; }
    bool closeAutomatical() const { return closeAutomatical_; }
    void setCloseAutomatical(bool close) { closeAutomatical_ = close; }
    int openSectionIndex() const { return openSectionIndex_; }
    void setOpenSectionIndex(int index) { openSectionIndex_ = index; }

    int numberOfSectionsInTableView(platform::TableView&) override;
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView&, int) override;
    QKCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>& object) override;
    void willAppearAtIndexPath(
        platform::TableView&, platform::TableViewCell& cell, platform::IndexPath indexPath) override;

    void sectionHeaderViewSectionOpened(SectionHeaderView& header, int section) override;
    void sectionHeaderViewSectionClosed(SectionHeaderView& header, int section) override;

    void scrollToIndexPath(platform::IndexPath indexPath);
    void scrollToIndexPathWithoutAnimation(platform::IndexPath indexPath);

private:
    std::size_t itemCount(int section);
    std::shared_ptr<platform::TableView> table() const;
    void scroll(platform::IndexPath indexPath, bool animated);

    std::weak_ptr<QKTableViewCTL> controller_;
    std::vector<std::shared_ptr<SectionInfo>> sectionInfos_;
    bool closeAutomatical_ = true;
    int openSectionIndex_ = notFound;
};
