#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KestoShareSocialBVO;
class KestoShareVo;
class QKErrorDescription;
namespace platform {
class Object;
class ViewController;
}

// The share's window toast with its picture; nothing while another toast is showing.
void KestoLotteryShareTip(platform::ViewController& screen, const std::string& text, bool succeeded);

// The lottery's share type.
inline constexpr int KestoLotteryShareType = 8;

// The share content of a lottery for one channel: the link
// MobileSiteHost + "/h5/lottery_deal/<id as a path segment>/8" decorated for the channel,
// the fixed title, the deal's picture, and the message "<title> <link>".
void KestoLotteryResetShareVo(KestoShareVo& shareVo, const std::optional<std::string>& dealId,
    const std::optional<std::string>& picture, const std::optional<std::string>& title, int shareType);

// Shows the share sheet of the lottery's share configuration on the host, below its view;
// nothing when no configuration or no share method is there. Before sending, preSend
// gives the record for the channel; when the sheet ends, finish gets the success flag and
// the sheet is gone. True when the sheet was shown.
bool KestoShowLotteryShareSheet(const std::shared_ptr<platform::ViewController>& host,
    const std::shared_ptr<KestoShareVo>& shareVo, const std::optional<std::string>& dealId,
    const std::optional<std::string>& previewText,
    std::function<std::shared_ptr<KestoShareVo>(KestoShareSocialBVO& config, int channel)> preSend,
    std::function<void(bool success)> finish);

// The extra code a done share earns, asked through the model's draw: when it is drawn,
// `drawn` runs on the screen and "分享成功，获赠一个抽奖码" shows; a failure shows "啊O，出错了，
// 再试一下". The screen is held weakly.
template <class Screen, class Model>
void KestoLotteryDrawForShare(std::weak_ptr<Screen> screen, Model& model, std::function<void(Screen&)> drawn)
{
    model.lotteryAction(
        [screen, drawn](std::shared_ptr<platform::Object>) {
            auto self = screen.lock();
            if (!self) return;
            drawn(*self);
            KestoLotteryShareTip(*self, "分享成功，获赠一个抽奖码", true);
        },
        [screen](std::shared_ptr<QKErrorDescription>) {
            if (auto self = screen.lock()) KestoLotteryShareTip(*self, "啊O，出错了，再试一下", false);
        });
}
