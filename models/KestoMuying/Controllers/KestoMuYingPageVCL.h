#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoFindMoreTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoHorizontalSlideVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingBaseVCL.h"

class KestoMuYingMainVCL;

// What the brand and single-deal pages of the main screen share: one page per tab, the
// tab's model kept in a cache so a tab shown again comes back with its rows and place,
// the channel's refresh header, the end-of-list footers, the back-to-top button and the
// sliding navigator bar of the main screen. Main thread.
class KestoMuYingPageVCL : public KestoMuYingBaseVCL,
                           public KestoHorizontalSlideVCLDelegate,
                           public KestoFindMoreTipViewDelegate {
public:
    static constexpr double headerGap = 42;

    explicit KestoMuYingPageVCL(MakeKey key);
    ~KestoMuYingPageVCL() override;
    void initWithParams(const platform::Value& params) { (void)params; }

    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setHParentController(const std::shared_ptr<platform::ViewController>&) override { }
    void loadData() override { }
    void prepareForReuse() override;
    std::shared_ptr<KestoMuYingMainVCL> mainScreen() const;
    // The tab's url name.
    virtual std::string urlName() const = 0;
    virtual std::string cacheKey() const = 0;

    // Hides or shows the main screen's navigator bar and switch; one animation at a time
    // for all pages of a class.
    void displayNavBar(bool show) override;
    void showNaiBar();
    void delateShowNaiBar(double delay);
    void bringNavToFront();
    void findMore(KestoFindMoreTipView& view) override;
    platform::Rect getLoadingRect() override;
    void resetLoadStateSupper() override;
    // The base's end, then the footer: find-more on "today", else the finish footer.
    void resetLoadState() override;
    void doneLoadingHeaderRefresh() override;

    void viewDidLoad() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

protected:
    struct NavBarFlags {
        bool animating = false;
        bool shown = false;
    };
    virtual NavBarFlags& navBarFlags() const = 0;
    virtual double navBarAnimation() const { return 0.2; }
    // The first row's kind that ends with a footer.
    virtual bool rowTakesFooter(const std::shared_ptr<platform::Object>& row) const = 0;
    virtual const char* findMoreCType() const { return "24"; }
    // Restores a cached model's rows or loads the first page; usage event "muying".
    void showModel(const std::shared_ptr<KestoMuYingBaseModel>& m, const char* t, double showBarDelay);
    // Tips, loaders and the row source over the model's rows.
    bool showRows();

private:
    int index_ = 0;
    platform::TimerId showBarTimer_;
};
