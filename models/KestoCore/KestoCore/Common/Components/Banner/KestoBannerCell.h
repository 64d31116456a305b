#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoBannerView;

// The banner row of the home lists: one carousel over the whole cell. A redisplayed
// row with as many banners as before keeps its page.
class KestoBannerCell : public KestoBaseCell {
public:
    static std::shared_ptr<KestoBannerCell> make(std::string reuseIdentifier = "KestoBannerCell");
    explicit KestoBannerCell(MakeKey key, std::string reuseIdentifier = "KestoBannerCell");

    // 146 on a 667-point screen, 161.184 on a 736-point one, 122 otherwise.
    static double bannerCellHeight();
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return bannerCellHeight();
    }
    static std::optional<std::string> qkIdentifier() { return "KestoBannerCell"; }

    std::shared_ptr<KestoBannerView> bannerView() const { return bannerView_.lock(); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::weak_ptr<KestoBannerView> bannerView_;
};
