#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

// A scroll view of rows in sections. Only the rows in view have cells: as the offset
// changes, cells leaving the visible area go to a reuse pool by identifier and the data
// source is asked for the rows coming in (willDisplayCell first). Plain tables keep the
// header of the section at the top in view. Layout changes by inserts and deletes animate
// on the clock. Taps select rows.
class TableView : public ScrollView {
public:
    static std::shared_ptr<TableView> make(
        const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    explicit TableView(MakeKey key, const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // Heights used where the delegate does not answer. A section header or footer with
    // neither a title nor a view is 0 high in a plain table.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);

    // Cells by reuse identifier.
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
    void registerClass(CellFactory factory, const std::string& identifier);
    template <typename Cell> void registerClass(const std::string& identifier)
    {
        registerClass([](const std::string& id) { return makeShared<Cell>(TableViewCellStyle::Default, id); },
            identifier);
    }
    // A pooled cell (prepared for reuse) or null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // A pooled cell or one from the registered factory; null when neither.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(
        const std::string& identifier, IndexPath);

    // Asks the data source for everything again; clears the selection.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    // Changes between beginUpdates and endUpdates apply together: deletions by the old
    // index paths, insertions by the new. Deleted rows leave and inserted rows come in each
    // by their own style (Top: towards or from the top; Bottom, Left, Right likewise). The data source must
    // already give the new counts; when they do not add up the table reloads.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);

    int numberOfSections();
    int numberOfRowsInSection(int section);

    // Geometry in content space.
    Rect rectForSection(int section);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);
    Rect rectForRowAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);

    // Visible rows only.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::shared_ptr<View> headerViewForSection(int section);
    std::shared_ptr<View> footerViewForSection(int section);

    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // Selection by code does not call the delegate.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    void selectRowAtIndexPath(
        std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;

    // Editing: the cells indent; committing asks the data source to apply the style.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);
    void commitEditingForRowAtIndexPath(IndexPath indexPath);

    // Counts of cells the data source handed out (for tests and benchmarks of reuse).
    size_t reusePoolSize() const;

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    void contentOffsetDidChange() override;

private:
    struct Section {
        double top = 0; // header top
        double headerHeight = 0;
        std::vector<double> rowTops; // rows + 1 entries, the last the end of the rows
        double footerHeight = 0;
        double bottom() const { return rowTops.back() + footerHeight; }
    };
    struct Updates {
        std::set<int> deletedSections, insertedSections;
        std::set<IndexPath> deletedRows, insertedRows, reloadedRows;
        TableViewRowAnimation animation = TableViewRowAnimation::Automatic;
        // Each kind of change keeps its own style within one batch.
        std::optional<TableViewRowAnimation> deleteAnimation, insertAnimation;
    };
    void ensureLoaded();
    void rebuildLayout();
    void layoutTableViews();
    void tile();
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<TableViewCell> makeCell(IndexPath indexPath);
    std::shared_ptr<View> makeSectionView(int section, bool header);
    void placeSectionViews(const Rect& visible);
    void applyUpdates(Updates updates);
    void endUpdatesNow();
    void clearVisible();
    bool valid(IndexPath indexPath) const;
    void tapRow(IndexPath indexPath);
    void unhighlight();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ {0.78, 0.78, 0.8, 1};

    std::unordered_map<std::string, CellFactory> factories_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> headerViews_, footerViews_;
    std::vector<Section> sections_;
    bool loaded_ = false;
    bool tiling_ = false;
    double laidOutWidth_ = -1;

    int updateDepth_ = 0;
    Updates pending_;
    std::set<IndexPath> fadingIn_;
    TableViewRowAnimation tileAnimation_ = TableViewRowAnimation::None;
    TableViewRowAnimation insertAnimation_ = TableViewRowAnimation::None;

    std::set<IndexPath> selected_;
    std::optional<IndexPath> touchedRow_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool editing_ = false;
};

using TableViewPtr = std::shared_ptr<TableView>;

} // namespace platform
