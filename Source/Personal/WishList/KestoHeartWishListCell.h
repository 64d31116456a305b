#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Button;
}
class KestoHeartWishListItem;
class KestoHeartWishView;

// Posted by a bubble as its wish is chosen or let go in edit mode (no object, no user info).
inline constexpr const char* KestoHeartWishListVCLDidSelectKeyWordNotification
    = "KestoHeartWishListVCLDidSelectKeyWordNotification";
inline constexpr const char* KestoHeartWishListVCLDidCancelKeyWordNotification
    = "KestoHeartWishListVCLDidCancelKeyWordNotification";

// One row of wish bubbles side by side, 10 from the left and 25 apart. Outside edit mode a
// reached word opens a search and another answers that it is not reached yet; in edit mode
// a tap on the word or on the mark toggles the wish. Main thread.
class KestoHeartWishListCell : public KestoBaseCell {
public:
    static constexpr double rowHeight = 49;

    explicit KestoHeartWishListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoHeartWishListCell"); }

    const std::vector<std::shared_ptr<KestoHeartWishView>>& buttonArray() const { return buttonArray_; }
    std::shared_ptr<KestoHeartWishListItem> wishItem() const;

    void prepareForReuse() override;
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void wishSelectOrForward(platform::Button& button);
    void wishSelect(platform::Button& mark);

private:
    bool screenEditing() const;

    std::vector<std::shared_ptr<KestoHeartWishView>> buttonArray_;
};
