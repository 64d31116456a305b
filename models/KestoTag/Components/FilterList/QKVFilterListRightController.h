#pragma once

#include <memory>

#include "models/KestoTag/Components/FilterList/KestoQuickFilterList.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "platform/ui/ViewController.h"

class QKImageView;

// The red title bar of the quick filter: the filter icon and "筛选".
class QKVFilterListRightTopView : public platform::View {
public:
    static std::shared_ptr<QKVFilterListRightTopView> make(const platform::Rect& frame);
    explicit QKVFilterListRightTopView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<QKImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<QKImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<QKImageView> imgView_;
    std::shared_ptr<QKImageView> backgroundImage_;
    std::shared_ptr<platform::Label> textLabel_;
};

// The right panel of the category list's slide menu: the quick filter, loaded from the list
// model before every showing, its commit passed on to the list model. Main thread.
class QKVFilterListRightController : public platform::ViewController,
                                     public KestoQuickFilterListDelegate,
                                     public QKVMenuControllerDelegate {
public:
    static std::shared_ptr<QKVFilterListRightController> make();
    explicit QKVFilterListRightController(MakeKey key);

    // Made on first use, 40 points in from the left under the bar.
    std::shared_ptr<KestoQuickFilterList> quickFilter();
    std::shared_ptr<QKVMenuController> menu() const { return menu_.lock(); }
    void setMenu(const std::shared_ptr<QKVMenuController>& menu) { menu_ = menu; }
    bool viewLoad() const { return viewLoad_; }
    const std::shared_ptr<QKVFilterListRightTopView>& topView() const { return topView_; }
    const std::shared_ptr<platform::View>& backView() const { return backView_; }

    void viewDidLoad() override;
    void viewDidUnload() { viewLoad_ = false; }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void menuController(
        QKVMenuController& menu, const std::shared_ptr<platform::ViewController>& shown) override;
    void didTouchCommits(
        int shopType, std::optional<double> lowPrice, std::optional<double> highPrice) override;
    bool shouldAutorotate() const override { return true; }

private:
    void loadFromModel();

    std::shared_ptr<KestoQuickFilterList> quickFilter_;
    std::weak_ptr<QKVMenuController> menu_;
    bool viewLoad_ = false;
    std::shared_ptr<QKVFilterListRightTopView> topView_;
    std::shared_ptr<platform::View> backView_;
};
