#include "models/KestoTag/Components/FolderSection/QKVFilterListLeftController.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionCategoryHeaderView.h"
#include "models/KestoTag/Components/FolderSection/KestoFoldSectionSubListCategoryCell.h"
#include "models/KestoTag/Components/KestoTagListMenuScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using platform::Rect;

std::shared_ptr<QKVFilterListLeftTopView> QKVFilterListLeftTopView::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterListLeftTopView>(frame);
}

QKVFilterListLeftTopView::QKVFilterListLeftTopView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , backgroundImage_(QKImageView::make({{0, 0}, frame.size}))
    , textLabel_(platform::Label::make({{0, 0}, frame.size}))
{
    backgroundImage_->setBackgroundColor(colorWithHex(0xE53352));
    textLabel_->setBackgroundColor(platform::Color::clear());
    textLabel_->setFont(platform::Font::systemFont(18));
    textLabel_->setTextColor(platform::Color::white());
    textLabel_->setTextAlignment(platform::TextAlignment::Center);
    addSubview(backgroundImage_);
    addSubview(textLabel_);
}

void QKVFilterListLeftTopView::layoutSubviews()
{
    View::layoutSubviews();
    backgroundImage_->setFrame(bounds());
    textLabel_->setFrame(bounds());
    textLabel_->setText("选择分类");
}

std::shared_ptr<QKVFilterListLeftController> QKVFilterListLeftController::make()
{
    return platform::makeShared<QKVFilterListLeftController>();
}

QKVFilterListLeftController::QKVFilterListLeftController(MakeKey key)
    : KestoTableVCL(key)
{
}

std::shared_ptr<RiloSectionAnimationDataSource> QKVFilterListLeftController::sectionSource() const
{
    return std::dynamic_pointer_cast<RiloSectionAnimationDataSource>(dataSource());
}

std::shared_ptr<KestoCategoryVo> QKVFilterListLeftController::currentCategory() const
{
    auto screen = listScreenOf(menu());
    return screen ? screen->currentCategory() : nullptr;
}

std::optional<std::string> QKVFilterListLeftController::currentCategoryUrlName() const
{
    auto current = currentCategory();
    return current ? current->urlName : std::nullopt;
}

bool QKVFilterListLeftController::isCurrent(const std::shared_ptr<KestoCategoryVo>& record) const
{
    auto current = currentCategory();
    if (!record || !current) return false;
    return record->urlName == current->urlName; // both absent count as equal
}

bool QKVFilterListLeftController::holdsCurrent(const std::shared_ptr<KestoCategoryVo>& record) const
{
    auto current = currentCategory();
    if (!record || !current || !record->urlName) return false;
    return record->urlName == current->parentUrlName || record->urlName == current->urlName;
}

std::shared_ptr<RiloSectionAnimationDataSource> QKVFilterListLeftController::makeCategoryDataSource()
{
    auto& store = KestoCatVoSingleton::sharedInstance();
    const bool loaded = !store.bigCat.empty();
    const KestoCategoryList list = loaded ? store.netCategory : store.getCustomCategory();
    const KestoCategoryList tops = loaded ? store.bigCat : store.fetchBigCat(list);
    std::vector<QKItems> rows;
    std::vector<std::shared_ptr<SectionInfo>> sections;
    for (const auto& top : tops) {
        if (!top) continue;
        auto info = SectionInfo::make();
        info->sectionData = top;
        sections.push_back(info);
        QKItems items;
        for (const auto& sub : store.fetchSmallCat(list, top)) {
            auto item = std::make_shared<KestoFoldSectionSubListCategoryItem>();
            item->categoryVo = sub;
            item->menu = menu_;
            items.push_back(item);
        }
        rows.push_back(std::move(items));
    }
    auto source = RiloSectionAnimationDataSource::initWithItems(std::move(rows), std::move(sections));
    source->setController(sharedAs<QKVFilterListLeftController>());
    return source;
}

void QKVFilterListLeftController::viewDidLoad()
{
    firstOpenStatus_ = true;
    catViewClose_ = false;
    if (!tableView()) {
        tableInner_ = platform::TableView::make({}, platform::TableViewStyle::Plain);
        setTableView(tableInner_);
        tableInner_->setDelegate(weakAs<platform::TableViewDelegate>());
        view()->addSubview(tableInner_);
    }
    KestoTableVCL::viewDidLoad();
    viewLoad_ = true;
    view()->setBackgroundColor(platform::Color::white());
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    auto table = tableView();
    table->setShowsVerticalScrollIndicator(false);
    table->setShowsHorizontalScrollIndicator(false);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    if (!backView_) {
        Rect frame = view()->bounds();
        frame.size.height = 360;
        view()->setFrame(frame);
        backView_ = platform::View::make(frame);
        backView_->setBackgroundColor(platform::Color::white());
        view()->addSubview(backView_);
        loadPointView(frame);
    }
    topView_ = QKVFilterListLeftTopView::make({{0, 0}, {260, 0}});
    backView_->addSubview(topView_);
    table->setFrame({{0, 0}, {backView_->frame().size.width, 339}});
    view()->bringSubviewToFront(table.get());
    setDataSource(makeCategoryDataSource());
}

void QKVFilterListLeftController::loadPointView(const Rect& rect)
{
    auto strip = platform::View::make({{0, rect.size.height - 21}, {rect.size.width, 21}});
    strip->setBackgroundColor(colorWithHex(0xF9F9F9));
    auto pointer = QKURLCache::sharedCache()->imageForURL("bundle://kes_cat_point@2x.png");
    auto picture = platform::ImageView::make(pointer);
    picture->setFrame({{153, 9}, pointer ? pointer->size() : platform::Size {}});
    strip->addSubview(picture);
    auto line = platform::View::make({{0, 0}, {rect.size.width, 0.5}});
    line->setBackgroundColor(colorWithHex(0xF3F3F3));
    strip->addSubview(line);
    backView_->addSubview(strip);
}

void QKVFilterListLeftController::viewDidUnload()
{
    viewLoad_ = false;
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
}

std::shared_ptr<platform::View> QKVFilterListLeftController::viewForHeaderInSection(
    platform::TableView& tableView, int section)
{
    auto source = sectionSource();
    if (!source || section < 0 || section >= static_cast<int>(source->sectionInfos().size())) return nullptr;
    const auto& info = source->sectionInfos()[section];
    const auto record = std::dynamic_pointer_cast<KestoCategoryVo>(info->sectionData);
    const bool hasSubs = record && record->isHaveNextLevel;
    auto selected = selCatView();
    if (!info->headerView) {
        auto header = KestoFoldSectionCategoryHeaderView::initWithFrame(
            {{0, 0}, {tableView.frame().size.width, headerHeight_}}, record, section, source, menu());
        info->headerView = header;
        if (hasSubs) {
            if (holdsCurrent(record)) {
                header->setSelected(true);
                header->layoutSubviews();
            }
        } else {
            header->setSelected(isCurrent(record) && !(selected && selected->isSelected()));
            header->layoutSubviews();
        }
        return header;
    }
    auto header = info->headerView;
    if (!hasSubs) {
        const bool current = isCurrent(record)
            && (!(selected && selected->isSelected()) || firstOpenStatus_ || catViewClose_);
        header->setSelected(current);
        if (current) firstOpenStatus_ = false;
    }
    header->layoutSubviews();
    return header;
}

void QKVFilterListLeftController::didSelectRowAtIndexPath(
    platform::TableView& tableView, platform::IndexPath indexPath)
{
    auto source = sectionSource();
    if (!source || source->sectionInfos().empty()) return;
    auto item = std::dynamic_pointer_cast<KestoFoldSectionSubListCategoryItem>(
        source->objectForRowAtIndexPath(tableView, indexPath));
    if (item) selectedCategoryInLeftList(item->categoryVo, true);
}

void QKVFilterListLeftController::reloadPanelTable()
{
    if (auto table = tableView()) table->reloadData();
}

void QKVFilterListLeftController::selectedCategoryInLeftList(
    const std::shared_ptr<platform::Object>& object, bool isSubList)
{
    const auto category = std::dynamic_pointer_cast<KestoCategoryVo>(object);
    auto container = menu();
    auto screen = listScreenOf(container);
    if (category && category->urlName == "muying" && !(screen && screen->todayMode())) {
        auto forward = platform::makeDictionary();
        forward->setObject("_standard_identifier", platform::Value("KestoMuYing@KestoMuYingMainVCL"));
        forward->setObject("catVo", platform::Value(std::static_pointer_cast<platform::Object>(category)));
        KestoForwardSegue::ForwardTo(
            platform::Value(forward), container ? container->navigationController() : nullptr);
        return;
    }
    if (!screen) return;
    if (category && screen->currentCategory() == category) {
        screen->switchArrowView();
        return;
    }
    screen->selectedCategoryInLeftList(category, isSubList);
    screen->switchArrowView();
}

void QKVFilterListLeftController::menuController(
    QKVMenuController&, const std::shared_ptr<platform::ViewController>&)
{
    if (!viewLoad_) return;
    firstOpenStatus_ = true;
    // The store may have loaded since: the sections are rebuilt when its top level changed.
    auto source = sectionSource();
    auto fresh = makeCategoryDataSource();
    const auto same = [](const auto& a, const auto& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i]->sectionData != b[i]->sectionData) return false;
        return true;
    };
    if (!source || !same(source->sectionInfos(), fresh->sectionInfos())) source = fresh;
    source->setCloseAutomatical(true);
    source->setOpenSectionIndex(RiloSectionAnimationDataSource::notFound);
    for (const auto& info : source->sectionInfos()) {
        const auto record = std::dynamic_pointer_cast<KestoCategoryVo>(info->sectionData);
        info->setOpen(holdsCurrent(record));
        auto header = info->headerView;
        if (!header) continue;
        info->setOpen(false);
        header->setSelected(false);
        header->setFirstClick(false);
        const bool hasSubs = record && record->isHaveNextLevel;
        if (hasSubs && holdsCurrent(record)) {
            header->setSelected(true);
            info->setOpen(true);
        } else if (!hasSubs && isCurrent(record)) {
            header->setSelected(true);
        }
        header->layoutSubviews();
    }
    setDataSource(source);
}
