#pragma once

#include <memory>
#include <optional>

#include "models/KestoTag/Components/QKVMenuController.h"

class KestoCategoryVo;

// What the side panels of the slide menu reach through the menu's list screen: the list
// model's category, modes and filters, and its answers to a pick or a commit.
class KestoTagListMenuScreen : public QKVMenuListScreen {
public:
    virtual std::shared_ptr<KestoCategoryVo> currentCategory() const = 0;
    virtual bool todayMode() const = 0;
    virtual void selectedCategoryInLeftList(const std::shared_ptr<KestoCategoryVo>& category, bool isSubList)
        = 0;
    virtual void switchArrowView() = 0;
    virtual int boxSelected() const = 0;
    virtual std::optional<double> lowPrice() const = 0;
    virtual std::optional<double> highPrice() const = 0;
    virtual void didTouchCommit(int shopType, std::optional<double> lowPrice, std::optional<double> highPrice)
        = 0;
};

// The list screen of the menu, when it is one.
inline std::shared_ptr<KestoTagListMenuScreen> listScreenOf(const std::shared_ptr<QKVMenuController>& menu)
{
    return menu ? std::dynamic_pointer_cast<KestoTagListMenuScreen>(menu->listViewCtl()) : nullptr;
}
