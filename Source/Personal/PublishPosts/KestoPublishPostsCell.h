#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class ImageView;
class TextField;
} // namespace platform

// A row of the row-per-photo editor, 190 high: a framed photo and a text field. A tap on
// the photo posts KestoPublishPostsCellTapUploadImageNotification with the row's index.
class KestoPublishPostsCell : public KestoBaseCell {
public:
    explicit KestoPublishPostsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1, std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 190; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPublishPostsCell"); }

    std::shared_ptr<platform::View> imageBgView;
    std::shared_ptr<platform::ImageView> uploadImageView;
    std::shared_ptr<platform::TextField> contentTextField;

    void setObject(std::shared_ptr<platform::Object> object) override;

private:
    int index_ = 0;
};
