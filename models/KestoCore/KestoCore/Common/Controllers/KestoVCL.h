#pragma once

#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"

// The base of the app's plain (non-list) screens: the red status strip, no system bar,
// and load errors answered by a full-page tip and a short text. Main thread.
class KestoVCL : public QKBaseViewCTL, public KestoCategoryScreen {
public:
    // Hides the bottom bar when pushed.
    explicit KestoVCL(MakeKey key);

    bool enableShowPageTip() const { return enableShowPageTip_; }
    void setEnableShowPageTip(bool enable) { enableShowPageTip_ = enable; }
    bool needRedrawStatusBar() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealError(const QKErrorDescriptionPtr& error) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

private:
    bool enableShowPageTip_ = true;
};

// Adds the red strip under the status bar from system 7 on (the app's list screens too).
void addKestoStatusStrip(QKBaseViewCTL& screen);
