#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"

class KestoDealListItem;
class KestoDealListItemView;

// The list row of a deal: its tile over the whole row and a favourite heart in the swipe
// menu that follows the data model's favourite ids. Main thread.
class KestoDealListCell : public KestoDealListBaseCell {
public:
    explicit KestoDealListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    ~KestoDealListCell() override;

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 99; }

    std::shared_ptr<KestoDealListItemView> itemView() const { return itemView_; }
    // The row item shown; nullptr before the first.
    std::shared_ptr<KestoDealListItem> dealItem() const;

    // A KestoDealListItem: the tile, its picture with the exposure text as referrer, the heart.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void resetMenuButton() override;
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    void observeFavorites();

    std::shared_ptr<KestoDealListItemView> itemView_;
    bool observing_ = false;
};
