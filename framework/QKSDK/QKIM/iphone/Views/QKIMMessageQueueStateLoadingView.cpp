#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageQueueStateLoadingView.h"

#include <fstream>
#include <iterator>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/Button.h"
#include "platform/ui/GifImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Color;
using platform::Rect;

namespace {

std::optional<platform::Data> gifData(const std::string& name)
{
    auto path = platform::Bundle::main().pathForResource(name, "gif");
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return platform::Data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double screenWidth()
{
    return QKScreenBounds().size.width;
}

} // namespace

void QKIMMessageQueueStateLoadingView::registerNib()
{
    platform::Nib::registerNib(nibName, [] {
        auto view = platform::makeShared<QKIMMessageQueueStateLoadingView>(
            Rect::make(0, 0, screenWidth(), QKScreenBounds().size.height));
        view->awakeFromNib();
        return std::vector<platform::ObjectPtr> {view};
    });
}

std::shared_ptr<QKIMMessageQueueStateLoadingView> QKIMMessageQueueStateLoadingView::loadFromNib()
{
    if (!platform::Nib::hasNib(nibName)) registerNib();
    auto objects = platform::Nib::loadNibNamed(nibName);
    return objects.empty() ? nullptr
                           : std::dynamic_pointer_cast<QKIMMessageQueueStateLoadingView>(objects.back());
}

QKIMMessageQueueStateLoadingView::QKIMMessageQueueStateLoadingView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    const auto screen = QKScreenBounds().size;
    gifViewRect_ = Rect::make((screen.width - 100) / 2, screen.height == 480 ? 80 : 120, 100, 100);
    build();
}

void QKIMMessageQueueStateLoadingView::awakeFromNib()
{
    std::weak_ptr<QKIMMessageQueueStateLoadingView> weak = weakAs<QKIMMessageQueueStateLoadingView>();
    questionButton_->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->clickQuestionButton();
        },
        platform::ControlEventTouchUpInside, this);
}

QKIMMessageQueueStateLoadingView::~QKIMMessageQueueStateLoadingView()
{
    if (gifView_) gifView_->stopGif();
}

void QKIMMessageQueueStateLoadingView::build()
{
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    loadingStateLabel_ = platform::Label::make(Rect::make(0, 0, 164, 20));
    loadingStateLabel_->setTextAlignment(platform::TextAlignment::Center);
    addSubview(loadingStateLabel_);
    tipImageview_ = QKImageView::make(Rect::make(0, 0, 12, 12));
    addSubview(tipImageview_);
    questionButton_ = platform::Button::make(Rect::make(0, 0, 60, 12));
    questionButton_->setTitle(std::string(questionTitle), platform::ControlStateNormal);
    addSubview(questionButton_);
}

void QKIMMessageQueueStateLoadingView::resetLoadingStateByQueueIndex(std::int64_t index)
{
    stopGifAnimation();
    loadingStateLabel_->setTextColor(Color::fromRGB(0x999999));
    std::string text;
    bool hideQuestion = false;
    if (index == -2) {
        gifName_ = "im_loading_1";
        hideQuestion = true;
        text = "正接入客服，请稍等...";
    } else if (index == -1) {
        gifName_ = "im_loading_fail";
        text = "很抱歉，客服暂时无法回答您的问题,建议您先到常见问题自助解决问题。";
    } else if (index == 0) {
        gifName_ = "im_loading_1";
        text = "奎拉客服即将为您服务!";
    } else if (index == 1) {
        gifName_ = "im_loading_1";
        text = "您前面还有1人排队,奎拉客服即将为您服务!";
    } else {
        gifName_ = "im_loading_n";
        text = platform::stringWithFormat("您前面还有%d人排队，请耐心等待...", platform::Value(index));
    }
    hiddenQuestionButtonAndTipImageView(hideQuestion);
    gifView_ = platform::GifImageView::make(gifViewRect_);
    addSubview(gifView_);
    if (auto data = gifData(gifName_)) gifView_->setData(*data);

    const platform::Font font = platform::Font::systemFont(14);
    platform::AttributedString attributed(text, font, Color::fromRGB(0x999999));
    const platform::Range red = countRange(text);
    if (red.length > 0) attributed.setColor(red, Color::red());
    loadingStateLabel_->setText(text);
    loadingStateLabel_->setAttributedText(attributed);
    setViewStyle();
    setNeedsLayout();
}

void QKIMMessageQueueStateLoadingView::hiddenQuestionButtonAndTipImageView(bool hidden)
{
    questionButton_->setHidden(hidden);
    tipImageview_->setHidden(hidden);
}

platform::Range QKIMMessageQueueStateLoadingView::countRange(const std::string& text)
{
    static const auto pattern = platform::RegularExpression::make("\\d+人");
    if (!pattern) return {0, 0};
    auto match = pattern->firstMatch(text);
    if (!match) return {0, 0};
    return match->range;
}

void QKIMMessageQueueStateLoadingView::setViewStyle()
{
    tipImageview_->setDefaultImage(QKImage("bundle://im_question_tip.png"));
    tipImageview_->setBackgroundColor(Color::clear());
    loadingStateLabel_->setFont(platform::Font::systemFont(14));
    loadingStateLabel_->setNumberOfLines(0);
    questionButton_->titleLabel()->setFont(platform::Font::systemFont(11));
    questionButton_->setTitleColor(Color::fromRGB(0xE63B53), platform::ControlStateNormal);
}

void QKIMMessageQueueStateLoadingView::layoutSubviews()
{
    View::layoutSubviews();
    const double width = bounds().size.width;
    const platform::Size label = loadingStateLabel_->sizeThatFits({164, 0});
    loadingStateLabel_->setFrame(
        Rect::make((width - label.width) / 2, gifViewRect_.maxY() + 10, label.width, label.height));
    const platform::Size title = platform::sizeWithFont(questionButton_->titleLabel()->text().value_or(""),
        questionButton_->titleLabel()->font(), {platform::kUnbounded, 12});
    const platform::Size picture = tipImageview_->frame().size;
    const double pictureX = (width - picture.width - title.width - 6) / 2;
    const double top = loadingStateLabel_->frame().maxY() + 13;
    tipImageview_->setFrame(Rect::make(pictureX, top, picture.width, picture.height));
    questionButton_->setFrame(Rect::make(pictureX + picture.width + 6, top, title.width, title.height));
    if (gifView_)
        gifView_->setFrame(Rect::make((width - gifViewRect_.size.width) / 2, gifViewRect_.origin.y,
            gifViewRect_.size.width, gifViewRect_.size.height));
}

void QKIMMessageQueueStateLoadingView::stopGifAnimation()
{
    if (!gifView_) return;
    gifView_->stopGif();
    gifView_->removeFromSuperview();
    gifView_.reset();
}

void QKIMMessageQueueStateLoadingView::clickQuestionButton()
{
    auto d = delegate();
    if (d && d->respondsToGoQuestionView()) d->goQuestionView();
}
