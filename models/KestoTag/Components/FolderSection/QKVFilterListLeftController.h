#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoTag/Components/FolderSection/RiloSectionAnimationDataSource.h"
#include "models/KestoTag/Components/QKVMenuController.h"

class KestoCategoryVo;
class KestoFoldSectionCategoryHeaderView;
class QKImageView;

// The title bar of the category panel; it takes no height in the panel.
class QKVFilterListLeftTopView : public platform::View {
public:
    static std::shared_ptr<QKVFilterListLeftTopView> make(const platform::Rect& frame);
    explicit QKVFilterListLeftTopView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<QKImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<QKImageView> backgroundImage_;
    std::shared_ptr<platform::Label> textLabel_;
};

// The category chooser of the category deal list: one fold-out header per top category
// and one row per sub-category, built from the category store. A pick re-queries the
// list, or opens the mother-and-baby channel. Main thread.
class QKVFilterListLeftController : public KestoTableVCL,
                                    public QKVMenuControllerDelegate,
                                    public SectionHeaderPanel,
                                    public RiloSectionController {
public:
    static std::shared_ptr<QKVFilterListLeftController> make();
    explicit QKVFilterListLeftController(MakeKey key);

    std::shared_ptr<QKVMenuController> menu() const { return menu_.lock(); }
    void setMenu(const std::shared_ptr<QKVMenuController>& menu) { menu_ = menu; }
    const std::shared_ptr<QKVFilterListLeftTopView>& topView() const { return topView_; }
    bool viewLoad() const { return viewLoad_; }
    int selectedIndex() const { return selectedIndex_; }
    std::shared_ptr<SectionHeaderView> selCatView() const { return selCatView_.lock(); }
    bool firstOpenStatus() const { return firstOpenStatus_; }
    bool catViewClose() const { return catViewClose_; }
    double headerHeight() const { return headerHeight_; }
    const std::shared_ptr<platform::TableView>& tableInner() const { return tableInner_; }
    const std::shared_ptr<platform::View>& backView() const { return backView_; }
    std::shared_ptr<RiloSectionAnimationDataSource> sectionSource() const;

    // The panel's sections from the category store: its top level after a load (else the
    // built-in tree), each with its sub-categories (led by the all-of record).
    std::shared_ptr<RiloSectionAnimationDataSource> makeCategoryDataSource();

    void loadPointView(const platform::Rect& rect);
    void viewDidLoad() override;
    void viewDidUnload();
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override
    {
        return headerHeight_;
    }
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    // SectionHeaderPanel: the headers' calls.
    void setSelCatView(const std::shared_ptr<SectionHeaderView>& header) override { selCatView_ = header; }
    void reloadPanelTable() override;
    void selectedCategoryInLeftList(
        const std::shared_ptr<platform::Object>& category, bool isSubList) override;
    // RiloSectionController.
    void setCatViewClose(bool closed) override { catViewClose_ = closed; }
    std::optional<std::string> currentCategoryUrlName() const override;

    // The refresh before showing (only once the view has loaded).
    void menuController(
        QKVMenuController& menu, const std::shared_ptr<platform::ViewController>& shown) override;

private:
    std::shared_ptr<KestoCategoryVo> currentCategory() const;
    bool isCurrent(const std::shared_ptr<KestoCategoryVo>& record) const;
    bool holdsCurrent(const std::shared_ptr<KestoCategoryVo>& record) const;

    std::weak_ptr<QKVMenuController> menu_;
    std::shared_ptr<QKVFilterListLeftTopView> topView_;
    bool viewLoad_ = false;
    int selectedIndex_ = 0;
    std::weak_ptr<SectionHeaderView> selCatView_;
    bool firstOpenStatus_ = false;
    bool catViewClose_ = false;
    double headerHeight_ = 45;
    std::shared_ptr<platform::TableView> tableInner_;
    std::shared_ptr<platform::View> backView_;
};
