#pragma once

#include <array>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Label;
}
class QKImageView;

// Posted when a post's picture is tapped; the user info is the address of its big version.
inline constexpr const char* KestoPostsListCellTapImageNotification = "KestoPostsListCellTapImageNotification";

// A post in a list, 124 high: name and date, its title and up to four pictures.
class KestoPostsListCell : public KestoBaseCell {
public:
    static constexpr const char* defaultPicture = "bundle://common_list_default@2x.png";

    explicit KestoPostsListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1, std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 124; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPostsListCell"); }

    std::shared_ptr<platform::Label> nameLabel, dateLabel, titleLabel;
    std::array<std::shared_ptr<QKImageView>, 4> images;
    // The big versions of the shown pictures, in their order.
    std::array<std::string, 4> bigImageUrls;
};
