/*
 * Declares two table cells that show operation slots as buttons with divider layers between them.
 * The static tableView gives a row's height, setObject fills the buttons from a row item, and the
 * layout that follows places buttons and dividers. Both cells use one callback type for taps; it
 * receives the pressed button, which carries its slot record.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Layer;
}

class KestoHomeOperationBaseButton;
class KestoHomeOperation1Button;
class KestoHomeOperation2Button;

using KestoHomeOperationAction = std::function<void(KestoHomeOperationBaseButton&)>;

// The small operation row: two slots side by side.
class KestoHomeOperation1Cell : public KestoBaseCell {
public:
    explicit KestoHomeOperation1Cell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // Depends on the screen alone; both arguments are ignored, so it can be asked before a row
    // item exists.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    static std::optional<std::string> qkIdentifier() { return std::string("KestoHomeOperation1Cell"); }

    const std::shared_ptr<KestoHomeOperation1Button>& button1() const { return button1_; }
    const std::shared_ptr<KestoHomeOperation1Button>& button2() const { return button2_; }
    const std::vector<std::shared_ptr<KestoHomeOperationBaseButton>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::Layer>& vLayer1() const { return vLayer1_; }
    // Where a tap on a slot goes (the home screen's handleOperateTouchUp).
    void setOperationAction(KestoHomeOperationAction action) { action_ = std::move(action); }

    // Fills the buttons from a KestoHomeOperation1Item; an object of another type leaves them
    // unchanged.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void layoutVLayers();

private:
    std::shared_ptr<KestoHomeOperation1Button> button1_;
    std::shared_ptr<KestoHomeOperation1Button> button2_;
    // Built from the two pointers above, so it must stay declared after them: members are
    // initialised in declaration order.
    std::vector<std::shared_ptr<KestoHomeOperationBaseButton>> buttons_;
    std::shared_ptr<platform::Layer> vLayer1_;
    // The buttons' handlers hold the address of this member; setOperationAction replaces its value
    // in place.
    KestoHomeOperationAction action_;
};

// The large operation row: a big slot on the left, four small ones (or two and a wide
// one) on the right.
class KestoHomeOperation2Cell : public KestoBaseCell {
public:
    explicit KestoHomeOperation2Cell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    static std::optional<std::string> qkIdentifier() { return std::string("KestoHomeOperation2Cell"); }

    const std::vector<std::shared_ptr<KestoHomeOperation2Button>>& slotButtons() const
    {
        return slotButtons_;
    }
    const std::shared_ptr<KestoHomeOperation1Button>& opt1Button() const { return opt1Button_; }
    // The current arrangement in slot order, button k showing slot k. Empty until a row has been
    // accepted.
    const std::vector<std::shared_ptr<KestoHomeOperationBaseButton>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::Layer>& vLayer1() const { return vLayer1_; }
    const std::shared_ptr<platform::Layer>& vLayer2() const { return vLayer2_; }
    const std::shared_ptr<platform::Layer>& hLayer1() const { return hLayer1_; }
    void setOperationAction(KestoHomeOperationAction action) { action_ = std::move(action); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // Reads the button frames and the wide button's hidden flag, so both must be set before the
    // call.
    void layoutVLayers();

private:
    // button1 ... button5
    std::vector<std::shared_ptr<KestoHomeOperation2Button>> slotButtons_;
    // Takes the fourth slot when a row has fewer than five; hidden otherwise.
    std::shared_ptr<KestoHomeOperation1Button> opt1Button_;
    // Rebuilt for each accepted row: the first three slot buttons and the wide one, or the five
    // slot buttons.
    std::vector<std::shared_ptr<KestoHomeOperationBaseButton>> buttons_;
    std::shared_ptr<platform::Layer> vLayer1_;
    std::shared_ptr<platform::Layer> vLayer2_;
    std::shared_ptr<platform::Layer> hLayer1_;
    KestoHomeOperationAction action_;
};
