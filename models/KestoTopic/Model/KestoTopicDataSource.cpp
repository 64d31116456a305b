#include "models/KestoTopic/Model/KestoTopicDataSource.h"

#include "models/KestoTopic/Model/KestoTopicDealListGridItem.h"
#include "models/KestoTopic/Views/KestoTopicDealListGridCell.h"

std::optional<QKCellClass> KestoTopicDataSource::topicCellClassForObject(
    const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoTopicDealListGridItem>(object))
        return QKCellClass::of<KestoTopicDealListGridCell>("KestoTopicDealListGridCell");
    return std::nullopt;
}

QKCellClass KestoTopicDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (auto cell = topicCellClassForObject(object)) return *cell;
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}

QKCellClass KestoTopicSectionDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (auto cell = KestoTopicDataSource::topicCellClassForObject(object)) return *cell;
    return KestoDealSectionDataSource::cellClassForObject(tableView, object);
}
