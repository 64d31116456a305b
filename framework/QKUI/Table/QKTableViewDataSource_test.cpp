/*
 * Tests the flat and the sectioned data source, the paging model and the archiving of table items.
 * Tests mostly call a source directly and pass the table as an argument; two of them attach the
 * source and reload, so that the table itself takes part. Small subclasses stand in for a screen's
 * own source: they override the cell class hook or open up a protected method. Index paths are
 * written row first, then section. The nib registry is shared by the whole process, so the test
 * that fills it also empties it.
 */
#include <gtest/gtest.h>

#include "framework/QKUI/Table/QKModel.h"
#include "framework/QKUI/Table/QKTableFlushViewCell.h"
#include "framework/QKUI/Table/QKTableItem.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "framework/QKUI/Table/QKUICellBackgroundView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

namespace {

using platform::IndexPath;
using platform::TableView;

// The unqualified makeShared is found in platform through its Rect argument. A call without a
// platform argument needs the prefix, as elsewhere in these tests.
std::shared_ptr<TableView> makeTable()
{
    return makeShared<TableView>(platform::Rect::make(0, 0, 320, 480));
}

// The identifier differs from the class name on purpose of the checks: "labeled" against
// "LabeledCell" shows which of the two a cell was registered under.
class LabeledCell : public QKTableViewCell {
public:
    using QKTableViewCell::QKTableViewCell;
    static std::optional<std::string> qkIdentifier() { return "labeled"; }
};

// Plain items go to LabeledCell, views to the base's flush cells.
class ItemsSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(TableView& t, const std::shared_ptr<platform::Object>& o) override
    {
        // The cast of a null object gives null, so a missing object also falls through to the
        // base's choice.
        if (std::dynamic_pointer_cast<QKTableItem>(o)) return QKCellClass::of<LabeledCell>("LabeledCell");
        return QKTableViewDataSource::cellClassForObject(t, o);
    }
};

// Five rows have the indexes 0 to 4, so row 4 is the last object and row 5 is the first path that
// must give null.
TEST(QKTableViewDataSource, FlatRowsAndBaseCellClasses)
{
    auto table = makeTable();
    QKItems items;
    for (int i = 0; i < 5; ++i)
        items.push_back(std::make_shared<QKTableItem>());
    // The source takes its own copy of the vector, which leaves the local items valid for the
    // comparisons below.
    QKTableViewDataSource source(items);
    EXPECT_EQ(source.numberOfRowsInSection(*table, 0), 5);
    EXPECT_EQ(source.objectForRowAtIndexPath(*table, IndexPath::make(4, 0)), items[4]);
    EXPECT_EQ(source.objectForRowAtIndexPath(*table, IndexPath::make(5, 0)), nullptr);

    struct Case {
        std::shared_ptr<platform::Object> object;
        std::string cls;
    };
    // Null and plain objects share the default class. The border cell is itself a view, so its
    // case also shows that the more specific border check wins over the one for plain views.
    for (const auto& c : std::vector<Case> {{nullptr, "QKTableViewCell"}, {items[0], "QKTableViewCell"},
             {platform::makeShared<platform::View>(), "QKTableFlushViewCell"},
             {platform::makeShared<QKTableViewBorderCell>(), "QKTableFlushViewBorderCell"}})
        EXPECT_EQ(source.cellClassForObject(*table, c.object).name, c.cls);
}

// The cells are asked of the table and not of the source, so the whole path runs: row count,
// object, cell class, cell and its reuse identifier.
TEST(QKTableViewDataSource, TableShowsMappedCellsWithReuseIdentifiers)
{
    auto table = makeTable();
    auto view = platform::makeShared<platform::View>();
    auto item = std::make_shared<QKTableItem>();
    auto source = std::make_shared<ItemsSource>(QKItems {item, view});
    table->setDataSource(source);
    table->reloadData();
    table->layoutSubviews();

    auto first = std::dynamic_pointer_cast<LabeledCell>(table->cellForRowAtIndexPath(IndexPath::make(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->reuseIdentifier(), "labeled");
    EXPECT_EQ(first->object(), item);
    auto second = std::dynamic_pointer_cast<QKTableFlushViewCell>(
        table->cellForRowAtIndexPath(IndexPath::make(1, 0)));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->reuseIdentifier(), "QKTableFlushViewCell");
    // The flat source hands objects to QKTableViewCell kinds only; a flush cell stays empty.
    EXPECT_EQ(second->view(), nullptr);
}

// A cell class that names its nib.
class NibNamedCell : public QKTableViewCell {
public:
    using QKTableViewCell::QKTableViewCell;
    static std::optional<std::string> nibName() { return "DealCell"; }
};

// The using-declaration makes the protected makeCell public, so a test can call it without going
// through a row.
class OpenSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::makeCell;
};

// Two nib names hand out the same cell object, so comparing pointers tells whether makeCell took
// the nib's cell or made one in code.
TEST(QKTableViewDataSource, CellsComeFromTheirNibWhenTheBundleHoldsOne)
{
    auto table = makeTable();
    auto fromNib = platform::makeShared<LabeledCell>(platform::TableViewCellStyle::Subtitle, "labeled");
    platform::Nib::registerNib("DealCell", [&] { return std::vector<platform::ObjectPtr> {fromNib}; });
    platform::Nib::registerNib("labeled", [&] { return std::vector<platform::ObjectPtr> {fromNib}; });
    platform::Nib::registerNib("Empty", [] { return std::vector<platform::ObjectPtr> {}; });
    struct Case {
        const char* name;
        QKCellClass cls;
        bool loadByIdentifier;
        bool fromNib;
    };
    // A nib named by the class is used even with the flag off. The flag only matters for a class
    // without one: "labeled" is then looked up as a nib name, while "QKTableViewCell" has no nib
    // registered and ends in a cell made in code.
    const std::vector<Case> cases {
        {"the class's own nib", QKCellClass::of<NibNamedCell>("NibNamedCell"), false, true},
        {"nib named by the identifier", QKCellClass::of<LabeledCell>("LabeledCell"), true, true},
        {"identifier lookup off", QKCellClass::of<LabeledCell>("LabeledCell"), false, false},
        {"no such nib", QKCellClass::of<QKTableViewCell>("QKTableViewCell"), true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        OpenSource source;
        source.setLoadNibWithClassName(test.loadByIdentifier);
        auto cell = source.makeCell(*table, test.cls);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell == fromNib, test.fromNib);
        // A nib's cell carries the identifier the nib gave it.
        if (!test.fromNib) {
            EXPECT_EQ(cell->reuseIdentifier(), test.cls.reuseIdentifier());
        }
    }
    // A nib that holds nothing: the cell is made in code.
    auto emptyNib = QKCellClass::of<QKTableViewCell>("QKTableViewCell");
    // The nib name is a replaceable function on the class value, so this changes the local copy
    // and not QKTableViewCell itself.
    emptyNib.nibName = [] { return std::optional<std::string>("Empty"); };
    OpenSource source;
    auto cell = source.makeCell(*table, emptyNib);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "QKTableViewCell");
    // The registered functions refer to the local fromNib, so they must be gone before this test's
    // variables are.
    platform::Nib::unregisterAll();
}

// The list gives section 0 "One" with a and b, and section 1 "Two" with c. The leading object
// belongs to no section, so it has no index path either.
TEST(QKSectionedDataSource, BuildsSectionsFromObjects)
{
    auto table = makeTable();
    auto a = std::make_shared<QKTableItem>(), b = std::make_shared<QKTableItem>(),
         c = std::make_shared<QKTableItem>();
    auto dropped = std::make_shared<QKTableItem>();
    auto source = QKSectionedDataSource::dataSourceWithObjects({dropped, "One", a, b, "Two", c});
    EXPECT_EQ(source->numberOfSectionsInTableView(*table), 2);
    EXPECT_EQ(source->numberOfRowsInSection(*table, 0), 2);
    EXPECT_EQ(source->numberOfRowsInSection(*table, 1), 1);
    EXPECT_EQ(source->titleForHeaderInSection(*table, 1), std::optional<std::string>("Two"));
    EXPECT_EQ(source->objectForRowAtIndexPath(*table, IndexPath::make(0, 1)), c);
    EXPECT_EQ(source->objectForRowAtIndexPath(*table, IndexPath::make(2, 0)), nullptr);
    EXPECT_EQ(source->indexPathForObject(*table, b), IndexPath::make(1, 0));
    EXPECT_EQ(source->indexPathForObject(*table, dropped), std::nullopt);

    // An empty list of sections differs from no list at all: the first has 0 sections, the second
    // is one flat section.
    EXPECT_EQ(QKSectionedDataSource({}, {}).numberOfSectionsInTableView(*table), 0);
    EXPECT_EQ(QKSectionedDataSource().numberOfSectionsInTableView(*table), 1);
}

// Every object gets a border cell here, so the position checks don't depend on what the rows hold.
class BorderSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(TableView&, const std::shared_ptr<platform::Object>&) override
    {
        return QKCellClass::of<QKTableViewBorderCell>("QKTableViewBorderCell");
    }
};

// The position follows from the row's place in its section. The only row of A gets 1; in B the
// first of three rows gets 2, the middle one 4 and the last one 3.
TEST(QKSectionedDataSource, BorderCellPositions)
{
    auto table = makeTable();
    auto row = [] { return std::make_shared<QKTableItem>(); };
    BorderSource source({{row()}, {row(), row(), row()}}, {"A", "B"});
    struct Case {
        IndexPath path;
        int position;
    };
    for (auto c : std::vector<Case> {{IndexPath::make(0, 0), 1}, {IndexPath::make(0, 1), 2},
             {IndexPath::make(1, 1), 4}, {IndexPath::make(2, 1), 3}}) {
        auto cell
            = std::dynamic_pointer_cast<QKTableViewBorderCell>(source.cellForRowAtIndexPath(*table, c.path));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cellBackgroundView()->position(), c.position) << c.path.description();
    }
}

// The result tells whether a section went, not whether a row did: the first call returns false
// although B shrinks from two rows to one.
TEST(QKSectionedDataSource, RemovesRowsAndEmptiedSections)
{
    auto row = [] { return std::make_shared<QKTableItem>(); };
    QKSectionedDataSource source({{row()}, {row(), row()}}, {"A", "B"});
    EXPECT_FALSE(source.removeItemAtIndexPath(IndexPath::make(0, 1)));
    EXPECT_EQ(source.sectionItems()[1].size(), 1u);
    // Row 5 doesn't exist, so nothing is removed and B stays, even with the flag set.
    EXPECT_FALSE(source.removeItemAtIndexPath(IndexPath::make(5, 1), true));
    // Row 0 is A's only row, so its title goes with it and B becomes section 0.
    EXPECT_TRUE(source.removeItemAtIndexPath(IndexPath::make(0, 0), true));
    EXPECT_EQ(source.sections(), std::optional<std::vector<std::string>>({"B"}));

    // Without sections the rows come from items(). A path in section 1 changes nothing; one in
    // section 0 removes the row but still gives false, as there is no section to drop.
    QKSectionedDataSource flat;
    flat.setItems({row(), row()});
    EXPECT_FALSE(flat.removeItemAtIndexPath(IndexPath::make(0, 1)));
    EXPECT_EQ(flat.items().size(), 2u);
    EXPECT_FALSE(flat.removeItemAtIndexPath(IndexPath::make(0, 0)));
    EXPECT_EQ(flat.items().size(), 1u);
}

// "B" finds "Banana" at 1 although the index passed is 0, so a match by title comes first. "Z"
// matches nothing and falls back to the index, with 9 held to the last section, 2.
TEST(QKTableViewDataSource, IndexTitleWithHeaderScrollsAndSelectsNone)
{
    auto table = makeTable();
    auto source = QKSectionedDataSource::dataSourceWithObjects({"Apple", "Banana", "Cherry"});
    table->setDataSource(source);
    table->reloadData();
    EXPECT_EQ(source->sectionForSectionIndexTitle(*table, "B", 0), 1);
    EXPECT_EQ(source->sectionForSectionIndexTitle(*table, "Z", 1), 1);
    EXPECT_EQ(source->sectionForSectionIndexTitle(*table, "Z", 9), 2);
    table->setTableHeaderView(platform::makeShared<platform::View>(platform::Rect::make(0, 0, 320, 40)));
    // The same call gave 1 before the table had a header; now the first index entry stands for the
    // header.
    EXPECT_EQ(source->sectionForSectionIndexTitle(*table, "B", 0), -1);
}

// Loads from a canned list of pages instead of the network.
class PagedModel : public QKModel {
public:
    std::vector<QKItems> pages;
    // Pages count from 1, so page 1 reads pages[0], and at() throws for a page past the end. With
    // two pages, page 1 reports more to come (1 < 2) and page 2 does not. The items are in place
    // before the completion runs.
    void loadItems(const platform::Dictionary&, Completion completion, Failure) override
    {
        auto page = pages.at(pageNumber() - 1);
        appendPage(page, pageNumber() < static_cast<int>(pages.size()));
        completion(nullptr);
    }
};

// Loading with the base model calls neither callback, so a subclass has to supply the loading.
TEST(QKModel, PagesFromOneAndFirstPageReplaces)
{
    QKModel base;
    EXPECT_EQ(base.pageSize(), 20);
    EXPECT_EQ(base.pageNumber(), 1);
    EXPECT_FALSE(base.hasNext());
    bool called = false;
    base.loadItems(
        {}, [&](auto) { called = true; }, [&](auto) { called = true; });
    EXPECT_FALSE(called);

    PagedModel model;
    model.pages = {{std::make_shared<QKTableItem>(), std::make_shared<QKTableItem>()},
        {std::make_shared<QKTableItem>()}};
    model.loadItems(
        {}, [](auto) {}, nullptr);
    EXPECT_EQ(model.items().size(), 2u);
    EXPECT_TRUE(model.hasNext());
    // The caller sets the page before each load. Page 2 adds its one item to the two there.
    model.setPageNumber(2);
    model.loadItems(
        {}, [](auto) {}, nullptr);
    EXPECT_EQ(model.items().size(), 3u);
    EXPECT_FALSE(model.hasNext());
    // Back on page 1 the list is replaced: 2 items, not 3 + 2.
    model.setPageNumber(1);
    model.loadItems(
        {}, [](auto) {}, nullptr);
    EXPECT_EQ(model.items().size(), 2u);
}

} // namespace

namespace {

// Both the view and userInfo are set before archiving, so finding them null afterwards shows that
// they were left out and not merely empty from the start.
TEST(QKTableItem, ArchivesTheCaptionAndNothingOfTheBase)
{
    auto item
        = QKTableViewItem::itemWithCaption(std::string("收货地址"), platform::makeShared<platform::View>());
    item->userInfo = std::make_shared<QKTableItem>();
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::Value(item));
    ASSERT_TRUE(data);
    auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<QKTableViewItem>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->caption, "收货地址");
    EXPECT_EQ(back->view, nullptr); // a plain view has no archived form
    EXPECT_EQ(back->userInfo, nullptr);

    auto plain = platform::KeyedArchiver::archivedDataWithRootObject(
        platform::Value(std::make_shared<QKTableItem>()));
    ASSERT_TRUE(plain);
    auto base = platform::KeyedUnarchiver::unarchiveObjectWithData(*plain).objectAs<QKTableItem>();
    ASSERT_TRUE(base);
    // The archive keeps the concrete class: a plain item must not come back as the caption-bearing
    // subclass.
    EXPECT_FALSE(std::dynamic_pointer_cast<QKTableViewItem>(base));
}

} // namespace
