#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
}
class KestoFaceValueVo;
class KestoMobileRechargeModel;

// The grid of face-value buttons of the top-up screen, three to a row, the chosen one
// highlighted. A tap reports the tapped index. Main thread.
class KestoMobileRechargeFaceValue : public platform::View {
public:
    static std::shared_ptr<KestoMobileRechargeFaceValue> make(const platform::Rect& frame = {});
    KestoMobileRechargeFaceValue(MakeKey key, const platform::Rect& frame);

    static constexpr std::uint32_t selectedColor = 0xE63B53;
    static constexpr std::uint32_t borderColor = 0xD1D1D1;
    // The most offers the grid shows (ten rows of three).
    static constexpr std::size_t maxShownFaceValues = 30;

    std::int32_t buttonTag = 0;
    std::int32_t number = 0;
    std::vector<std::shared_ptr<platform::Button>> btnArray;
    std::vector<std::shared_ptr<KestoFaceValueVo>> array;
    std::shared_ptr<KestoMobileRechargeModel> rechargeModel;
    std::shared_ptr<platform::Button> buttonBeSelected;
    std::function<void(std::int32_t index)> callBack;

    // Builds the grid from the model's face values; false (and hidden) without any.
    bool settingView(const std::shared_ptr<KestoMobileRechargeModel>& model);
    // Every button whose face value has the title of `value` shows as chosen.
    void settingButtonStatus(const std::shared_ptr<KestoFaceValueVo>& value);
    void tagButtonClicked(platform::Button& button);
    // 0.8533333 up to 320 points wide, 1.104 above 375, else 1.
    static double returnWidthProportion();

private:
    static void styleButton(platform::Button& button, bool selected);
};
