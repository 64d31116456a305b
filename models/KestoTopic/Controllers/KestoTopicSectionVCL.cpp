/*
 * Shows a topic made of child topics as one table with a titled section for each child.
 * setParameters collects the children from the banner, loadItems joins their ids into one request
 * and hands the children to the model, and the reply reaches reloadTableData, which turns the
 * model's items and titles into a data source. allSections_ links that step to the header
 * callback, so header texts follow the latest reload. Parameters have to be set before loadItems
 * runs, since without a banner it returns at once.
 */
#include "models/KestoTopic/Controllers/KestoTopicSectionVCL.h"

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoTopic/Model/KestoTopicDataSource.h"
#include "models/KestoTopic/Model/KestoTopicModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;

std::shared_ptr<KestoTopicSectionVCL> KestoTopicSectionVCL::make()
{
    return makeShared<KestoTopicSectionVCL>();
}

void KestoTopicSectionVCL::setParameters(const Value& params)
{
    // The base call stores the banner that the next lines read. Clearing makes a second call
    // replace the children rather than add to them, and dropping null entries lets loadItems
    // dereference them unchecked.
    KestoTopicVCL::setParameters(params);
    childTopics_.clear();
    if (const auto& banner = bannerVo(); banner && banner->childTopics)
        for (const auto& topic : *banner->childTopics)
            if (topic) childTopics_.push_back(topic);
}

void KestoTopicSectionVCL::loadItems()
{
    auto topics = topicModel();
    const auto& banner = bannerVo();
    if (!topics || !banner) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    if (topics->items().empty()) showPageLoading(*this, true);
    std::string ids;
    // Children holding "101,102" and "103" give "101,102,103"; a child without a value adds
    // neither text nor comma.
    for (const auto& topic : childTopics_)
        if (topic->value) ids += (ids.empty() ? "" : ",") + *topic->value;
    topics->setIdsArrayWithKestoActivityVos(childTopics_);
    topics->setIsCPC(dealDetailFrom() == 16 || dealDetailFrom() == 17);
    auto params = bannerParameters();
    params->setObject("ids", Value(ids));
    auto weak = weakAs<KestoTopicSectionVCL>();
    topics->loadItems(
        *params,
        [weak](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoTopicSectionVCL::reloadTableData()
{
    auto topics = topicModel();
    if (!topics) return;
    std::vector<QKItems> sections;
    allSections_.clear();
    const auto& titles = topics->sectionTitles();
    for (std::size_t i = 0; i < topics->items().size(); ++i) {
        // An item of another type still gets an empty section, so sections and titles stay matched
        // by index.
        auto rows = std::dynamic_pointer_cast<KestoTableRows>(topics->items()[i]);
        sections.push_back(rows ? rows->rows : QKItems {});
        allSections_.push_back(i < titles.size() ? titles[i] : std::string());
    }
    setDataSource(std::make_shared<KestoTopicSectionDataSource>(std::move(sections), allSections_));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    // Has to follow hidePageTip above, which would otherwise take this tip away.
    if (topics->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

std::shared_ptr<View> KestoTopicSectionVCL::viewForHeaderInSection(TableView&, int section)
{
    auto header = View::make(Rect::make(0, 0, view()->bounds().size.width, sectionHeaderHeight));
    header->setBackgroundColor(Color::fromRGB(sectionHeaderColor));
    auto label = Label::make(Rect::make(10, 5, 280, 14));
    label->setBackgroundColor(Color::clear());
    label->setTextColor(Color::fromRGB(0x333333));
    label->setFont(Font::systemFont(14));
    if (section >= 0 && size_t(section) < allSections_.size()) label->setText(allSections_[size_t(section)]);
    header->addSubview(label);
    return header;
}

std::optional<double> KestoTopicSectionVCL::heightForHeaderInSection(TableView&, int)
{
    return sectionHeaderHeight;
}

// Calls past KestoTopicVCL's version, whose repeatRequest goes by requestType_; loadItems here
// leaves that at 0, so the row would start a search.
void KestoTopicSectionVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    // The load-more row starts nothing here: paging comes from the grid's scroll.
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
}
