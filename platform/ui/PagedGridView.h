#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace platform {

class PagedGridView;

// How the pages of a grid follow each other: one below the other (the first style) or
// side by side. Within a page the cells always run row by row.
enum class PagedGridLayoutStyle { Vertical, Horizontal };

// One cell of a paged grid; the app's cells derive from it and draw themselves.
class PagedGridViewCell : public View {
public:
    explicit PagedGridViewCell(MakeKey key);
    explicit PagedGridViewCell(MakeKey key, const Rect& frame);
    // The position the grid shows it at (-1 before it is placed).
    int index() const { return index_; }

private:
    friend class PagedGridView;
    int index_ = -1;
};

class PagedGridViewDataSource {
public:
    virtual ~PagedGridViewDataSource() = default;
    virtual int numberOfCellsInGridView(PagedGridView&) = 0;
    // Null: the position stays empty.
    virtual std::shared_ptr<PagedGridViewCell> gridViewCellAtIndex(PagedGridView&, int index) = 0;
};

class PagedGridViewDelegate {
public:
    virtual ~PagedGridViewDelegate() = default;
    virtual void gridViewDidTapCellAtIndex(PagedGridView&, int /*index*/) { }
    virtual void gridViewDidDoubleTapCellAtIndex(PagedGridView&, int /*index*/) { }
    virtual void gridViewDidChangePage(PagedGridView&, int /*page*/) { }
};

// Cells laid out in columns by rows per page, pages scrolled one at a time. Every reload
// asks the data source afresh and replaces all cells. A single tap is told once a double
// tap is ruled out, so a double tap is told alone; a tap on a control in a cell is the
// control's own.
class PagedGridView : public ScrollView {
public:
    static std::shared_ptr<PagedGridView> make(const Rect& frame = {});
    explicit PagedGridView(MakeKey key);

    std::shared_ptr<PagedGridViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PagedGridViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<PagedGridViewDelegate> gridDelegate() const { return gridDelegate_.lock(); }
    void setGridDelegate(std::weak_ptr<PagedGridViewDelegate> delegate) { gridDelegate_ = std::move(delegate); }

    int numberOfColumns() const { return columns_; }
    void setNumberOfColumns(int columns) { columns_ = columns > 0 ? columns : 1; }
    int numberOfRows() const { return rows_; }
    void setNumberOfRows(int rows) { rows_ = rows > 0 ? rows : 1; }
    PagedGridLayoutStyle layoutStyle() const { return style_; }
    void setLayoutStyle(PagedGridLayoutStyle style) { style_ = style; }
    // Space kept free on every side of each cell.
    double cellMargin() const { return cellMargin_; }
    void setCellMargin(double margin) { cellMargin_ = margin; }

    void reloadData();
    // Where the cell of a position sits, in content space.
    Rect frameOfCellAtIndex(int index) const;
    int numberOfPages() const;
    int currentPage() const { return currentPage_; }
    void scrollToPage(int page, bool animated);
    // The cells of the last reload, by position (null where the data source gave none).
    const std::vector<std::shared_ptr<PagedGridViewCell>>& cells() const { return cells_; }

protected:
    void contentOffsetDidChange() override;

private:
    class TouchFilter;
    int pageAtOffset() const;
    void cellTapped(int index, bool twice);

    std::weak_ptr<PagedGridViewDataSource> dataSource_;
    std::weak_ptr<PagedGridViewDelegate> gridDelegate_;
    int columns_ = 1;
    int rows_ = 1;
    PagedGridLayoutStyle style_ = PagedGridLayoutStyle::Vertical;
    double cellMargin_ = 0;
    int count_ = 0;
    int currentPage_ = 0;
    std::vector<std::shared_ptr<PagedGridViewCell>> cells_;
    std::shared_ptr<TouchFilter> touchFilter_;
};

} // namespace platform
