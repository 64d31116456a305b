#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoPromotionHomeOperation1Button;
class KestoPromotionHomeOperationBaseButton;

using KestoPromotionHomeTileAction = std::function<void(KestoPromotionHomeOperationBaseButton&)>;

// What the two tile rows share: the tiles in order, each a white button showing its
// record's picture, on a light grey row. Geometry is on the 320-point design, scaled on
// the wider phones.
class KestoPromotionHomeTileCell : public KestoBaseCell {
public:
    const std::vector<std::shared_ptr<KestoPromotionHomeOperationBaseButton>>& buttons() const { return buttons_; }
    // Where a tap on a tile goes (the screen's handleOperateTouchUp).
    void setOperationAction(KestoPromotionHomeTileAction action) { action_ = std::move(action); }
    void layoutSubviews() override;

protected:
    KestoPromotionHomeTileCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier,
        std::vector<platform::Rect> design);
    // Tile k takes records[k]; firstTag, when given, tags tile k firstTag + k.
    void fill(const std::vector<std::shared_ptr<class KestoPromotionHomePromotionVo>>& records,
        std::optional<std::int32_t> firstTag);
    std::shared_ptr<KestoPromotionHomeOperation1Button> button(std::size_t k) const;

private:
    std::vector<std::shared_ptr<KestoPromotionHomeOperationBaseButton>> buttons_;
    std::vector<platform::Rect> design_;
    KestoPromotionHomeTileAction action_;
};

// A row of two tiles; they are tagged from the row's sort on.
class KestoPromotionHomeOperation1Cell : public KestoPromotionHomeTileCell {
public:
    static constexpr double designHeight = 70;
    explicit KestoPromotionHomeOperation1Cell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1, std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPromotionHomeOperation1Cell"); }
    std::shared_ptr<KestoPromotionHomeOperation1Button> button1() const { return button(0); }
    std::shared_ptr<KestoPromotionHomeOperation1Button> button2() const { return button(1); }

    void setObject(std::shared_ptr<platform::Object> object) override;
};

// The row of four: a tall tile, a wide one and two small ones, tagged 1 to 4.
class KestoPromotionHomeOperation2Cell : public KestoPromotionHomeTileCell {
public:
    static constexpr double designHeight = 161;
    explicit KestoPromotionHomeOperation2Cell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1, std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    static std::optional<std::string> qkIdentifier() { return std::string("KestoPromotionHomeOperation2Cell"); }
    std::shared_ptr<KestoPromotionHomeOperation1Button> button1() const { return button(0); }
    std::shared_ptr<KestoPromotionHomeOperation1Button> button2() const { return button(1); }
    std::shared_ptr<KestoPromotionHomeOperation1Button> button3() const { return button(2); }
    std::shared_ptr<KestoPromotionHomeOperation1Button> button4() const { return button(3); }

    void setObject(std::shared_ptr<platform::Object> object) override;
};
