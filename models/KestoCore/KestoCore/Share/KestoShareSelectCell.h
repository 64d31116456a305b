#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoShareButton;

// The sheet's row of channel buttons, 87 high: 75-point buttons from x 15, 85 apart. A
// reused cell keeps its first buttons.
class KestoShareSelectCell : public KestoBaseCell {
public:
    using KestoBaseCell::KestoBaseCell;

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 87; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoShareSelectCell"); }

    const std::vector<std::shared_ptr<KestoShareButton>>& buttons() const { return buttons_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<KestoShareButton>> buttons_;
};
