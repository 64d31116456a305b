/*
 * Declares the table row for a locally kept wish, built on the swipe-menu cell. The static members
 * answer the table's questions about height and reuse before a cell exists; the overrides fill,
 * style and lay out the cell itself.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"

namespace platform {
class Label;
}
class KestoWishListItem;

// A local wish: its word, and a leftward swipe uncovers "删除". Main thread.
class KestoWishListCell : public KestoMenuCell {
public:
    static constexpr double rowHeight = 52;

    explicit KestoWishListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Subtitle,
        std::string reuseIdentifier = "");

    // The same height for whatever object is passed, so rows need no measuring.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    // Must stay equal to the name KestoWishListDataSource::cellClassForObject gives for this
    // class.
    static std::optional<std::string> qkIdentifier() { return std::string("KestoWishListCell"); }

    const std::shared_ptr<platform::Label>& wishWordLabel() const { return wishWordLabel_; }
    std::shared_ptr<KestoWishListItem> wishItem() const;

    void setObject(std::shared_ptr<platform::Object> object) override;
    void resetMenuButton() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> wishWordLabel_;
};
