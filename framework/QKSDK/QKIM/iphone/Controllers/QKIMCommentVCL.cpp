/*
 * Shows the rating rows, keeps at most one grade chosen and sends it to the IM service. The model
 * owns the rows; each reload wraps them in a new data source, which maps row types to cells and
 * passes the submit tap back to the screen. A stored rating shows a tip and, one second later,
 * reaches the delegate. setParameters has to run before a submit, as it supplies both JIDs and the
 * delegate.
 */
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMCommentVCL.h"

#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMCommentModel.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMCommentCells.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Color;
using platform::Rect;

QKCellClass QKIMCommentDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<QKIMCommentTextItem>(object))
        return QKCellClass::of<QKIMCommentTextCell>("QKIMCommentTextCell");
    if (std::dynamic_pointer_cast<QKIMCommentSubmitButtonItem>(object))
        return QKCellClass::of<QKIMCommentSubmitButtonCell>("QKIMCommentSubmitButtonCell");
    if (std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(object))
        return QKCellClass::of<QKIMCommentRadioButtonCell>("QKIMCommentRadioButtonCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

void QKIMCommentDataSource::willAppearAtIndexPath(
    platform::TableView&, platform::TableViewCell& cell, platform::IndexPath)
{
    // Set on each appearance, so a reused cell gets the callback of the current source and not
    // that of a replaced one.
    if (auto* submit = dynamic_cast<QKIMCommentSubmitButtonCell*>(&cell)) submit->onSubmit = onSubmit;
}

void QKIMCommentVCL::registerStoryboard()
{
    platform::Storyboard::registerFactory(
        QKIMMessageVCL::storyboard, identifier, [] { return platform::makeShared<QKIMCommentVCL>(); });
}

QKIMCommentVCL::QKIMCommentVCL(MakeKey key)
    : QKIMTableVCL(key)
    , commentModel_(QKIMCommentModel::make())
{
}

QKIMCommentVCL::~QKIMCommentVCL()
{
    platform::RunLoop::main().cancel(successTimer_);
    commentModel_->userService()->removeAllRequestFromArray();
}

void QKIMCommentVCL::setParameters(const platform::Value& params)
{
    QKIMTableVCL::setParameters(params);
    const auto& from = params["fromUserJID"];
    // A value that isn't a text leaves the earlier JID in place, while the agent and the delegate
    // are overwritten by each call.
    if (from.isString()) commentModel_->fromUserJID = from.stringValue();
    commentModel_->toUserJIDVo = params["toUserJIDVo"].objectAs<QKIMUserVO>();
    delegate_ = params["delegate"].objectAs<QKIMCommentVCLDelegate>();
}

void QKIMCommentVCL::loadView()
{
    const Rect bounds = QKScreenBounds();
    auto root = platform::View::make(bounds);
    setView(root);
    table_ = platform::TableView::make(Rect::make(0, statusStripHeight, bounds.size.width,
        bounds.size.height - statusStripHeight - navigatorBarHeight));
    // The table gets weak references: the screen owns the table, and a strong one back would keep
    // both alive.
    table_->setDataSource(weakAs<platform::TableViewDataSource>());
    table_->setDelegate(weakAs<platform::TableViewDelegate>());
    root->addSubview(table_);
    setTableView(table_);
}

void QKIMCommentVCL::viewDidLoad()
{
    QKIMTableVCL::viewDidLoad();
    loadItems();
    table_->setBackgroundColor(Color::white());
    table_->setScrollEnabled(false);
}

void QKIMCommentVCL::loadItems()
{
    commentModel_->buildItems();
    reloadTableData();
}

void QKIMCommentVCL::reloadTableData()
{
    // The callback belongs to the source, so each new source needs it set again before it is
    // installed. Its weak pointer keeps screen and source from holding each other.
    auto source = std::make_shared<QKIMCommentDataSource>(commentModel_->items());
    std::weak_ptr<QKIMCommentVCL> weak = weakAs<QKIMCommentVCL>();
    source->onSubmit = [weak] {
        if (auto self = weak.lock()) self->handlerSubmit();
    };
    setDataSource(source);
}

void QKIMCommentVCL::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath)
{
    const auto& items = commentModel_->items();
    // The row indexes the vector directly, so it is checked first; a row that is no grade then
    // fails the cast and changes nothing.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(items.size())) return;
    auto tapped = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(items[indexPath.row]);
    if (!tapped) return;
    // Clears all grades before setting the tapped one, so at most one is selected; a tap on the
    // chosen grade leaves it chosen.
    for (const auto& row : items)
        if (auto grade = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(row)) grade->selected = false;
    tapped->selected = true;
    reloadTableData();
}

void QKIMCommentVCL::handlerSubmit()
{
    std::shared_ptr<QKIMCommentRadioButtonItem> chosen;
    for (const auto& row : commentModel_->items()) {
        auto grade = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(row);
        if (grade && grade->selected) {
            chosen = grade;
            break;
        }
    }
    if (!chosen) {
        showTextTip(*this, std::string(noGradeTip));
        return;
    }
    // A missing JID goes as an empty text: the service decides.
    const auto& agent = commentModel_->toUserJIDVo;
    auto params = platform::Value::dictionary({{"userjid1", commentModel_->fromUserJID.value_or("")},
        {"userjid2", agent ? agent->userjid.value_or("") : std::string()}, {"comments", chosen->tag}});
    showIMPopUpLoading(std::string("提交评价中。。。"));
    std::weak_ptr<QKIMCommentVCL> weak = weakAs<QKIMCommentVCL>();
    commentModel_->insertUserComments(
        params.dictionaryPtr(),
        [weak](const platform::Value&) {
            auto self = weak.lock();
            if (!self) return;
            self->hideIMPopUpLoading();
            showTextTip(*self, std::string("评价成功"));
            // The id is kept so that the destructor can cancel the wait and isWaitingToLeave can
            // report it.
            self->successTimer_ = platform::RunLoop::main().postDelayed(1.0, [weak] {
                // The locked pointer keeps the screen alive while the delegate takes it off the
                // navigation stack.
                if (auto screen = weak.lock()) screen->success();
            });
        },
        [weak](const QKErrorDescriptionPtr&) {
            auto self = weak.lock();
            if (!self) return;
            // The selection isn't touched, so the same grade can be submitted again.
            self->hideIMPopUpLoading();
            showTextTip(*self, std::string("评价失败"));
        });
}

void QKIMCommentVCL::success()
{
    // The timer has fired, so its id is dropped before the delegate runs.
    successTimer_ = {};
    if (auto d = delegate()) d->appraiseSuccess();
}
