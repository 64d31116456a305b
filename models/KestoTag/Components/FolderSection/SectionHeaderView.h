#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GradientLayer.h"

namespace platform {
class TapGestureRecognizer;
}
class QKVMenuController;
class SectionHeaderView;

// Told when the user opens or closes a section; every operation is optional.
class SectionHeaderViewDelegate {
public:
    virtual ~SectionHeaderViewDelegate() = default;
    virtual void sectionHeaderViewSectionOpened(SectionHeaderView&, int /*section*/) { }
    virtual void sectionHeaderViewSectionClosed(SectionHeaderView&, int /*section*/) { }
    virtual void updateView() { }
};

// What the header needs of the left panel it lives in.
class SectionHeaderPanel {
public:
    virtual ~SectionHeaderPanel() = default;
    virtual void setSelCatView(const std::shared_ptr<SectionHeaderView>& header) = 0;
    virtual void reloadPanelTable() = 0;
    virtual void selectedCategoryInLeftList(const std::shared_ptr<platform::Object>& category, bool isSubList)
        = 0;
};

// The tappable header of a fold-out section: selected while the section is open (a
// category with sub-categories) or while its category is the current one (without).
// Main thread.
class SectionHeaderView : public platform::Button, public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<SectionHeaderView> initWithFrame(const platform::Rect& frame,
        std::shared_ptr<platform::Object> sectionData, int section,
        const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
        const std::shared_ptr<QKVMenuController>& menu);
    explicit SectionHeaderView(MakeKey key, const platform::Rect& frame = {});
    // A header of the class, backed by a gradient layer (no gradient is ever set on it).
    template <typename Header> static std::shared_ptr<Header> make(const platform::Rect& frame)
    {
        return platform::makeWithLayerClass<platform::GradientLayer, Header>(frame);
    }

    int section() const { return section_; }
    std::shared_ptr<SectionHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<platform::Object>& sectionData() const { return sectionData_; }
    std::shared_ptr<QKVMenuController> menu() const { return menu_.lock(); }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapGesture() const { return tapGesture_; }
    bool firstClick() const { return firstClick_; }
    void setFirstClick(bool first) { firstClick_ = first; }

    // The record is absent or has sub-categories: the header opens and closes.
    bool folds() const;
    void toggleOpen();
    void toggleOpenWithUserAction(bool userAction);
    void catButtonClick();
    virtual void updateView() { }

    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;

protected:
    // Builds the header once it is held.
    virtual void build(const platform::Rect& frame, std::shared_ptr<platform::Object> sectionData,
        int section, const std::shared_ptr<SectionHeaderViewDelegate>& delegate,
        const std::shared_ptr<QKVMenuController>& menu);
    std::shared_ptr<SectionHeaderPanel> panel() const;

private:
    void notify(bool userAction);

    int section_ = 0;
    std::weak_ptr<SectionHeaderViewDelegate> delegate_;
    std::shared_ptr<platform::Object> sectionData_;
    std::weak_ptr<QKVMenuController> menu_;
    std::shared_ptr<platform::TapGestureRecognizer> tapGesture_;
    bool firstClick_ = false;
};
