/*
 * Shows a table of five fixed score rows that arrive through a callback about one second after
 * loading begins. viewDidLoad lays out two coloured strips and the table, installs a data source
 * over the still empty model array, sets the model's callback and then starts the load. The
 * callback swaps in a new data source over the delivered rows and reloads the table. The data
 * source picks the cell class from the item's type, and the cell copies the item's strings into
 * its labels. The delayed task and the callback hold weak references, so neither keeps a closed
 * screen alive.
 */
#include "Source/Personal/Score/KestoPersonalScoreDetailsVCL.h"

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {
const Color kOrange = Color::fromRGB(0xFF9900);
}

// The array is filled at once, but the screen hears of it when the delay ends. Rows are appended,
// so a further call on the same model adds five more; the screen calls this once.
void KestoPersonalScoreModel::loadingScoreDetails()
{
    for (int i = 0; i < 5; ++i) {
        auto row = std::make_shared<KestoPersonalScoreDetailItem>();
        row->index = 0;
        row->scoreTimeDetail = "2004-10-22 22:33:10";
        row->scoreTitleDetail = "签到";
        row->scoreValueDetail = "+1";
        scoreDetailArray_.push_back(row);
    }
    // shared_from_this needs a model that is already owned by a shared_ptr, so this cannot run
    // from a constructor or on a stack object.
    std::weak_ptr<KestoPersonalScoreModel> weak
        = std::static_pointer_cast<KestoPersonalScoreModel>(shared_from_this());
    RunLoop::main().postDelayed(1.0, [weak] {
        auto self = weak.lock();
        // If the model is gone or has no callback by now, the delay ends without effect.
        if (self && self->loadScoreDetailsFinish) self->loadScoreDetailsFinish(self->scoreDetailArray_);
    });
}

KestoPersonalScoreDetailCell::KestoPersonalScoreDetailCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // The boxes span 0 to 50, 60 to 160 and 170 to 270, which leaves gaps of 10; with y 2 and
    // height 40 they end at 42, inside the 44-point row.
    const auto label = [&](double x, double width) {
        auto made = Label::make(Rect {x, 2, width, 40});
        made->setBackgroundColor(kOrange);
        contentView()->addSubview(made);
        return made;
    };
    title_ = label(0, 50);
    value_ = label(60, 100);
    time_ = label(170, 100);
    // The whole time in its 100 points: the date above the clock time.
    time_->setFont(Font::systemFont(13));
    time_->setNumberOfLines(2);
}

void KestoPersonalScoreDetailCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoPersonalScoreDetailItem>(object);
    // An object of another type leaves the labels as they were, although the base class has
    // already received it.
    if (!item) return;
    title_->setText(item->scoreTitleDetail);
    value_->setText(item->scoreValueDetail);
    time_->setText(item->scoreTimeDetail);
    // The cell's built-in label gets the title as well, when the cell has one.
    if (auto own = textLabel()) own->setText(item->scoreTitleDetail);
}

QKCellClass KestoPersonalScoreDetailDataSource::cellClassForObject(
    TableView&, const std::shared_ptr<Object>& object)
{
    // An item of another type gets an empty cell class.
    if (std::dynamic_pointer_cast<KestoPersonalScoreDetailItem>(object))
        return QKCellClass::of<KestoPersonalScoreDetailCell>("KestoPersonalScoreDetailCell");
    return {};
}

void KestoPersonalScoreDetailsVCL::registerClass()
{
    KestoForwardController::registerPageClass(
        QKViewControllerClass {className, [] { return makeShared<KestoPersonalScoreDetailsVCL>(); }, true});
}

KestoPersonalScoreDetailsVCL::KestoPersonalScoreDetailsVCL(MakeKey key)
    : QKTableViewCTL(key)
{
}

void KestoPersonalScoreDetailsVCL::viewDidLoad()
{
    const Rect bounds = view()->bounds();
    auto top = View::make(Rect {0, 0, bounds.size.width, 60});
    auto middle = View::make(Rect {0, 60, bounds.size.width, 40});
    view()->addSubview(top);
    view()->addSubview(middle);
    // The members are weak: the view hierarchy owns the strips, so they are added to it before the
    // local pointers go.
    topPartView_ = top;
    middlePartView_ = middle;
    // The strips take 60 and 40 points, so the table starts at 100; in a view 480 high it is 380
    // high and then follows the view's size.
    auto table = TableView::make(Rect {0, 100, bounds.size.width, bounds.size.height - 100});
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    QKTableViewCTL::viewDidLoad();
    addBackButtonToNavigator(*this);
    top->setBackgroundColor(Color::fromRGB(0xCCCCCC));
    middle->setBackgroundColor(kOrange);
    model_ = std::make_shared<KestoPersonalScoreModel>();
    auto rows = std::make_shared<KestoTableRows>();
    setItems({rows});
    setDataSource(std::make_shared<KestoPersonalScoreDetailDataSource>(
        std::vector<QKItems> {model_->scoreDetailArray()}, model_->scoreDetailSectionArray()));
    auto weak = weakAs<KestoPersonalScoreDetailsVCL>();
    // The screen owns the model and the model owns this function, so a strong capture would form a
    // cycle that frees neither.
    model_->loadScoreDetailsFinish = [weak](const std::vector<std::shared_ptr<Object>>& all) {
        auto self = weak.lock();
        if (!self) return;
        self->setDataSource(std::make_shared<KestoPersonalScoreDetailDataSource>(
            std::vector<QKItems> {all}, self->model_->scoreDetailSectionArray()));
        if (auto table = self->tableView()) table->reloadData();
    };
    model_->loadingScoreDetails();
}
