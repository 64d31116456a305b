#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/SearchBar/QKSearchBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoTag/Model/KestoTagModel.h"

namespace platform {
class Button;
class Layer;
} // namespace platform
class KestoSearchSuggestionVCL;
class KestoTagLeftListVCL;
class KestoTagRightListVCL;

// The status-bar band of the tab's storyboard (and of its parent's view, which goes).
inline constexpr int KestoTagStatusBandTag = 8009;

// The category tab: the special row in its own table, the top categories on the left and
// the picked one's sub-categories on the right, and a search bar over the top bar. A pick
// opens the category deal list in its slide menu, the mother-and-baby channel, the lottery
// page or the top-up screen. Main thread.
class KestoTagVCL : public KestoTableVCL,
                    public KestoTagRightTarget,
                    public QKSearchBarDelegate,
                    public KestoMainTabScreen {
public:
    // Puts the tab's storyboards ("KestoTag", "KestoTagV2") into the registry.
    static void registerClass();
    explicit KestoTagVCL(MakeKey key);
    ~KestoTagVCL() override;

    std::shared_ptr<QKSearchBar> qkSearchBar() const { return qkSearchBar_.lock(); }
    std::shared_ptr<platform::View> topView() const { return topView_.lock(); }
    std::shared_ptr<platform::Button> searchButton() const { return searchButton_.lock(); }
    bool asyncFlag() const override { return asyncFlag_; }
    const std::shared_ptr<KestoSearchSuggestionVCL>& suggestionVCL() const { return suggestionVCL_; }
    const std::shared_ptr<KestoTagLeftListVCL>& leftListVCL() const { return leftListVCL_; }
    const std::shared_ptr<KestoTagRightListVCL>& rightListVCL() const { return rightListVCL_; }
    std::shared_ptr<platform::Layer> lineLayer();
    std::shared_ptr<KestoTagModel> tagModel() const;

    // The lottery page on the out-link host.
    static std::string lotteryPageUrl();

    void loadItems() override;
    void reloadTableData() override;
    void handleTagButton(const std::shared_ptr<KestoCategoryVo>& category) override;
    void handleTagRight(const std::shared_ptr<KestoCategoryVo>& category) override;
    void handleSearch();
    void loadRightItem(const platform::Dictionary& params);
    void refreshRightTableByIndexPath();
    platform::Rect getLoadingRect() override;

    // The search.
    void displaySearchVCL();
    void removeSearchVCL(bool animated);
    void openSearchHomePage(const std::string& keyword);
    void qkSearchBar(QKSearchBar& bar, const std::string& text) override;
    void qkSearchBarSearchButtonClicked(QKSearchBar& bar) override;
    void qkSearchBarTextDidBeginEditing(QKSearchBar& bar) override;
    void qkSearchBarCancelButtonClicked(QKSearchBar* bar) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshItems() override { loadItems(); }

private:
    void forward(const platform::Value& params);
    void layoutLists();

    std::weak_ptr<QKSearchBar> qkSearchBar_;
    std::weak_ptr<platform::View> topView_;
    std::weak_ptr<platform::Button> searchButton_;
    bool asyncFlag_ = false;
    std::shared_ptr<KestoSearchSuggestionVCL> suggestionVCL_;
    std::shared_ptr<KestoTagLeftListVCL> leftListVCL_;
    std::shared_ptr<KestoTagRightListVCL> rightListVCL_;
    std::shared_ptr<platform::Layer> lineLayer_;
};

// The left list of top categories; its selection loads the right list.
class KestoTagLeftListVCL : public KestoTableVCL {
public:
    explicit KestoTagLeftListVCL(MakeKey key);
    std::shared_ptr<KestoTagVCL> tagVcl() const { return tagVcl_.lock(); }
    void setTagVcl(const std::shared_ptr<KestoTagVCL>& screen) { tagVcl_ = screen; }
    platform::IndexPath indexPathSave() const { return indexPathSave_; }
    void setIndexPathSave(platform::IndexPath path) { indexPathSave_ = path; }
    std::shared_ptr<KestoTagLeftModel> leftModel() const;

    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

private:
    std::weak_ptr<KestoTagVCL> tagVcl_;
    platform::IndexPath indexPathSave_ {0, 0};
};

// The right list: a picked top category's sub-categories, three to a row.
class KestoTagRightListVCL : public KestoTableVCL {
public:
    explicit KestoTagRightListVCL(MakeKey key);
    std::shared_ptr<KestoTagVCL> tagVcl() const { return tagVcl_.lock(); }
    void setTagVcl(const std::shared_ptr<KestoTagVCL>& screen) { tagVcl_ = screen; }
    std::shared_ptr<KestoTagRightModel> rightModel() const;

    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override { }

private:
    std::weak_ptr<KestoTagVCL> tagVcl_;
};
