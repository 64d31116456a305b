#include "Source/Mobile/Record/KestoMobileRecordVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {
constexpr double kBarHeight = 44;
} // namespace

KestoMobileRecordModel::KestoMobileRecordModel()
    : dealService(std::make_shared<KestoDealService>())
{
}

void KestoMobileRecordModel::loadItems(const Dictionary&, Completion completion, Failure failure)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    auto params = makeDictionary({{"user_id", Value(user ? user->userId.value_or("") : "")},
        {"page", Value(pageNumber())}, {"pageSize", Value("50")},
        {"access_token", Value(user ? user->token.value_or("") : "")}});
    auto weak = weakAs<KestoMobileRecordModel>();
    dealService->getMobileRecordList(
        params,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            if (self->pageNumber() <= 1) self->items().clear();
            if (const Array* records = reply["items"].array())
                for (const Value& record : *records)
                    if (auto vo = record.objectAs<KestoMobileRecordVo>()) {
                        auto row = std::make_shared<KestoMobileRecordItems>();
                        row->vo = vo;
                        self->items().push_back(row);
                    }
            self->setHasNext(reply["hasNext"].boolValue());
            self->wrapperLoadMoreItem();
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoMobileRecordModel::wrapperLoadMoreItem()
{
    auto& rows = items();
    const auto more = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return std::dynamic_pointer_cast<KestoLoadMoreItem>(row) != nullptr;
    });
    if (more != rows.end()) rows.erase(more);
    if (!hasNext()) return;
    auto item = std::make_shared<KestoLoadMoreItem>();
    item->text = "努力加载中...";
    rows.push_back(item);
}

KestoMobileRecordCell::KestoMobileRecordCell(MakeKey key, TableViewCellStyle style, std::string id)
    : KestoBaseCell(key, style, std::move(id))
{
    const auto add = [&](double size) {
        auto label = Label::make();
        label->setFont(Font::systemFont(size));
        contentView()->addSubview(label);
        return label;
    };
    mobileNum_ = add(16);
    prince_ = add(16);
    time_ = add(13);
    status_ = add(16);
    prince_->setTextAlignment(TextAlignment::Right);
    status_->setTextAlignment(TextAlignment::Right);
}

std::string KestoMobileRecordCell::shownTime(const std::string& time)
{
    const auto halves = split(time, " ");
    if (halves.size() < 2) return time;
    const auto date = split(halves[0], "-");
    const auto clock = split(halves[1], ":");
    if (date.size() < 3 || clock.size() < 2) return time;
    return date[1] + "-" + date[2] + "    " + clock[0] + ":" + clock[1];
}

void KestoMobileRecordCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    const auto row = std::dynamic_pointer_cast<KestoMobileRecordItems>(object);
    const auto vo = row ? row->vo : nullptr;
    mobileNum_->setText(vo ? vo->number : std::nullopt);
    prince_->setText(vo && vo->price ? std::optional<std::string>(*vo->price + "元") : std::nullopt);
    time_->setText(vo && vo->time ? std::optional<std::string>(shownTime(*vo->time)) : std::nullopt);
    status_->setText(vo ? vo->status : std::nullopt);
    setUserInteractionEnabled(false);
}

void KestoMobileRecordCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = bounds().size.width;
    mobileNum_->setFrame(Rect {15, 14, width * 0.6 - 15, 22});
    prince_->setFrame(Rect {width * 0.6, 14, width * 0.4 - 15, 22});
    time_->setFrame(Rect {15, 44, width * 0.6 - 15, 20});
    status_->setFrame(Rect {width * 0.6, 43, width * 0.4 - 15, 22});
    mobileNum_->setTextColor(Color::fromRGB(0x444444));
    prince_->setTextColor(Color::fromRGB(0x444444));
    time_->setTextColor(Color::fromRGB(0x848484));
    status_->setTextColor(Color::fromRGB(0xFF6076));
    if (auto line = lineLayer()) {
        const double hairline = MinimumLineHeight();
        line->setFrame(Rect {10, bounds().size.height - hairline, width - 20, hairline});
    }
}

QKCellClass KestoMobileRecordDataSource::cellClassForObject(TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoMobileRecordItems>(object))
        return QKCellClass::of<KestoMobileRecordCell>("KestoMobileRecordCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}

std::shared_ptr<KestoMobileRecordVCL> KestoMobileRecordVCL::make() { return makeShared<KestoMobileRecordVCL>(); }

KestoMobileRecordVCL::KestoMobileRecordVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

void KestoMobileRecordVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

std::shared_ptr<KestoMobileRecordModel> KestoMobileRecordVCL::recordModel() const
{
    return std::dynamic_pointer_cast<KestoMobileRecordModel>(model());
}

void KestoMobileRecordVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    const double top = (NeedResetUIStyleLikeIOS7() ? 20 : 0) + kBarHeight;
    auto table = TableView::make(Rect::make(0, top, size.width, size.height - kBarHeight - top));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    view()->addSubview(table);
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    setModel(std::make_shared<KestoMobileRecordModel>());
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    table->setBackgroundColor(Color::white());
    addBackButton(*this);
    addTitleBar(*this, "充值记录");
    if (auto bar = qkNavigatorView()) {
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        view()->bringSubviewToFront(bar.get());
    }
    if (auto button = switchButton()) button->removeFromSuperview();
    loadItems();
}

void KestoMobileRecordVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    const auto size = view()->bounds().size;
    if (auto bar = qkNavigatorView()) bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
    if (auto table = tableView()) {
        Rect frame = table->frame();
        frame.size.height = size.height - kBarHeight - frame.origin.y;
        table->setFrame(frame);
    }
}

void KestoMobileRecordVCL::loadItems()
{
    auto m = recordModel();
    if (!m) return;
    showPageLoading(*this, false);
    if (m->items().empty()) showPageLoading(*this, true);
    auto weak = weakAs<KestoMobileRecordVCL>();
    m->loadItems(
        Dictionary(),
        [weak](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) self->loadMobileRecordItemsFinish(Value());
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoMobileRecordVCL::loadMobileRecordItemsFinish(const Value&)
{
    auto m = recordModel();
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (m && !m->items().empty())
        setDataSource(std::make_shared<KestoMobileRecordDataSource>(m->items()));
    else
        showPageTip(*this, std::nullopt, std::nullopt, 5);
}

Rect KestoMobileRecordVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}
