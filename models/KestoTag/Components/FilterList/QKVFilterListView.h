#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
}
class QKVFilterListViewDelegate;
class QKVSortFilterList;

// The dimmed drop-down under the filter bar: its content (the back view) slides down from
// above in 0.3 s and goes at once when hidden or when the dim area is tapped. Only layout
// 2 has content of its own, the sort list; owners put other content into the back view.
// Main thread.
class QKVFilterListView : public platform::View {
public:
    static std::shared_ptr<QKVFilterListView> make(const platform::Rect& frame);
    explicit QKVFilterListView(MakeKey key, const platform::Rect& frame);

    static constexpr double parkedY = -450;

    const std::shared_ptr<platform::View>& backView() const { return backView_; }
    const std::shared_ptr<QKVSortFilterList>& sortView() const { return sortView_; }
    void setSortView(std::shared_ptr<QKVSortFilterList> list) { sortView_ = std::move(list); }
    std::shared_ptr<platform::Object> menuCtl() const { return menuCtl_.lock(); }
    void setMenuCtl(const std::shared_ptr<platform::Object>& menu) { menuCtl_ = menu; }
    std::shared_ptr<QKVFilterListViewDelegate> listViewDelegate() const { return listViewDelegate_.lock(); }
    void setListViewDelegate(const std::shared_ptr<QKVFilterListViewDelegate>& delegate)
    {
        listViewDelegate_ = delegate;
    }
    // Set once the slide has finished.
    bool runStatus() const { return runStatus_; }
    // Set from the start of showing.
    bool openStatus() const { return openStatus_; }
    int curLayoutType() const { return curLayoutType_; }
    const std::shared_ptr<platform::Button>& spaceButton() const { return spaceButton_; }

    // Makes the sort list for layout 2 when there is none.
    void initListView(int type);
    void setListHidden(int type);
    void showListView(int type);
    // Closes at once; also clears the global drag gate.
    void hiddenListView();
    void handlerSpaceBtn();

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::View> backView_;
    std::shared_ptr<QKVSortFilterList> sortView_;
    std::weak_ptr<platform::Object> menuCtl_;
    std::weak_ptr<QKVFilterListViewDelegate> listViewDelegate_;
    bool runStatus_ = false;
    bool openStatus_ = false;
    std::shared_ptr<platform::Button> spaceButton_;
    bool dropDownAnimating_ = false;
    int curLayoutType_ = 0;
};
