#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

class QKImageView;

namespace platform {
class Button;
class GifImageView;
class Label;
} // namespace platform

class QKIMMessageQueueStateLoadingViewDelegate {
public:
    virtual ~QKIMMessageQueueStateLoadingViewDelegate() = default;
    virtual bool respondsToGoQuestionView() const { return false; }
    virtual void goQuestionView() { }
};

// Covers the chat while the shopper waits for an agent: an animation, the place in the
// queue and the link to the common questions. Main thread.
class QKIMMessageQueueStateLoadingView : public platform::View {
public:
    static constexpr const char* nibName = "QKIMMessageQueueStateLoadingView";
    static constexpr const char* questionTitle = "常见问题";
    // Registers the nib.
    static void registerNib();
    // The nib's view, as wide as the screen.
    static std::shared_ptr<QKIMMessageQueueStateLoadingView> loadFromNib();

    explicit QKIMMessageQueueStateLoadingView(MakeKey key, const platform::Rect& frame = {});
    ~QKIMMessageQueueStateLoadingView() override;
    // Wires the question button.
    void awakeFromNib();

    void resetLoadingStateByQueueIndex(std::int64_t index);
    void hiddenQuestionButtonAndTipImageView(bool hidden);
    // The first "\d+人" of the text (UTF-16 units), else the empty range at 0.
    static platform::Range countRange(const std::string& text);
    // The text with line breaks after its clauses ("，", "。", "！" ...) where it needs more
    // than one line of `most` points and each clause fits a line, rather than inside a word;
    // otherwise the text as it is.
    static std::string clauseLines(const std::string& text, const platform::Font& font, double most);
    void setViewStyle();
    void layoutSubviews() override;
    void stopGifAnimation();
    void clickQuestionButton();

    std::shared_ptr<QKIMMessageQueueStateLoadingViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKIMMessageQueueStateLoadingViewDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::Label>& loadingStateLabel() const { return loadingStateLabel_; }
    const std::shared_ptr<QKImageView>& tipImageview() const { return tipImageview_; }
    const std::shared_ptr<platform::Button>& questionButton() const { return questionButton_; }
    const std::shared_ptr<platform::GifImageView>& gifView() const { return gifView_; }
    const platform::Rect& gifViewRect() const { return gifViewRect_; }
    // The animation resource of the last state.
    const std::string& gifName() const { return gifName_; }

private:
    void build();

    std::weak_ptr<QKIMMessageQueueStateLoadingViewDelegate> delegate_;
    std::shared_ptr<platform::Label> loadingStateLabel_;
    std::shared_ptr<QKImageView> tipImageview_;
    std::shared_ptr<platform::Button> questionButton_;
    std::shared_ptr<platform::GifImageView> gifView_;
    platform::Rect gifViewRect_;
    std::string gifName_;
};
