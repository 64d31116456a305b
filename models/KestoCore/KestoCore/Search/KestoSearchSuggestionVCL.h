#pragma once

#include <functional>
#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

namespace platform {
class TapGestureRecognizer;
}

class KestoSearchHomeBottomView;
class KestoSearchSuggestionModel;

inline constexpr const char* KestoSearchHomeStoryboard = "KestoSearchHomeVCL";

// The table every search bar lays under itself while the user types: the history (with a
// clear button) for an empty text, the service's suggestions otherwise. A pick hands
// {"searchKeyword": keyword} to the go-back block; the owner removes the screen. Main
// thread.
class KestoSearchSuggestionVCL : public KestoTableVCL {
public:
    static constexpr const char* storyboardIdentifier = "KestoSearchSuggestionVCL";
    // Puts the screen into the storyboard "KestoSearchHomeVCL".
    static void registerClass();

    explicit KestoSearchSuggestionVCL(MakeKey key);

    const std::shared_ptr<KestoSearchSuggestionModel>& suggestionModel() const { return suggestionModel_; }
    const std::shared_ptr<KestoSearchHomeBottomView>& bottomView() const { return bottomView_; }
    const std::function<void()>& tapBgCallBack() const { return tapBgCallBack_; }
    void setTapBgCallBack(std::function<void()> callBack) { tapBgCallBack_ = std::move(callBack); }
    // Set before the view loads: an empty table dims the owner's screen and takes taps.
    bool enableControlTableViewBG() const { return enableControlTableViewBG_; }
    void setEnableControlTableViewBG(bool enable) { enableControlTableViewBG_ = enable; }
    std::shared_ptr<platform::TapGestureRecognizer> tapGestureRecognizer() const
    {
        return tapGestureRecognizer_.lock();
    }

    void getSearchHistory();
    void getSearchSuggestion();
    // Rebuilds the table from the model's rows.
    void loadItems() override;
    void clearSearchHistory();
    // The text being edited inside the container gives up the keyboard.
    static void endEditingIn(const std::shared_ptr<platform::View>& container);

    void viewDidLoad() override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

private:
    void paintBackground(bool hasRows);

    std::shared_ptr<KestoSearchSuggestionModel> suggestionModel_;
    std::shared_ptr<KestoSearchHomeBottomView> bottomView_;
    std::function<void()> tapBgCallBack_;
    bool enableControlTableViewBG_ = false;
    std::weak_ptr<platform::TapGestureRecognizer> tapGestureRecognizer_;
};
