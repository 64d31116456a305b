#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Label;
class Layer;
} // namespace platform
class KestoCategoryVo;
class QKVMenuController;

// One sub-category row of the fold-out category panel.
class KestoFoldSectionSubListCategoryItem : public platform::Object {
public:
    std::shared_ptr<KestoCategoryVo> categoryVo;
    std::optional<std::string> desc;
    std::weak_ptr<QKVMenuController> menu;
};

// Offsets of the panel by phone model: the header's and the sub-category label's x.
double KestoFoldSectionHeaderOffsetX();
double KestoFoldSectionSubLabelX();

// The cell of a sub-category row: the name centred in a 160-point label, on light grey
// while it is the list's current category. Every row is 45 points high.
class KestoFoldSectionSubListCategoryCell : public KestoBaseCell {
public:
    explicit KestoFoldSectionSubListCategoryCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 45; }

    const std::shared_ptr<platform::Label>& labelText() const { return labelText_; }
    std::shared_ptr<platform::Layer> uplineLayer();

    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;

private:
    std::shared_ptr<KestoFoldSectionSubListCategoryItem> rowItem() const;

    std::shared_ptr<platform::Label> labelText_;
    std::shared_ptr<platform::Layer> uplineLayer_;
};
