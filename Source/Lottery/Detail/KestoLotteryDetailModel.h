#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoAddressListVo;
class KestoAddressManageService;
class KestoLotteryDetailConfirmItem;
class KestoLotteryDetailHeaderItem;
class KestoLotteryDetailHeaderVo;
class KestoLotteryService;
class KestoShareVo;
class QKVEmbeddedWapItem;

// What the detail model asks of its screen.
class KestoLotteryDetailModelScreen {
public:
    virtual ~KestoLotteryDetailModelScreen() = default;
    // Stop watching the web row the model is about to replace.
    virtual void embeddedWapRemoveObserver() = 0;
};

// The lottery detail screen's model: loads one lottery into its sections (each a
// KestoTableRows), the header, the user's status and time left and the receiver the
// server keeps; builds the share content and sends the extra draw a share earns. Main
// thread.
class KestoLotteryDetailModel : public QKModel {
public:
    KestoLotteryDetailModel();

    std::shared_ptr<KestoLotteryService> lotteryService;
    std::shared_ptr<KestoLotteryDetailHeaderItem> headerItem;
    std::optional<std::string> lotteryId;
    std::shared_ptr<KestoAddressManageService> addressManageService;
    std::shared_ptr<KestoAddressListVo> addressVo;
    std::optional<std::string> dealId;
    std::int32_t lotteryStatus = 0;
    std::int32_t orderStatus = 0;
    std::shared_ptr<KestoLotteryDetailHeaderVo> deal;
    std::shared_ptr<KestoShareVo> shareVo;
    std::shared_ptr<KestoLotteryDetailHeaderVo> headerVo;
    platform::DictionaryPtr lotteryAddress;
    std::weak_ptr<KestoLotteryDetailModelScreen> lotteryDetailVCL;
    std::int32_t totalSeconds = 0;

    // Loads lotteryId (the parameters are not read); completion with nullptr.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The extra draw after a share, with the receiver the server keeps. Nothing without a
    // logged-in user. A reply whose "lottery_status" is not 0 is a refusal: the failure
    // gets an empty error record.
    void lotteryAction(Completion completion, Failure failure);
    void resetShareVoContent(int shareType);
    static std::string outUrlString(const std::string& link, int shareType);

    static std::shared_ptr<KestoLotteryDetailConfirmItem> wrapperDealItem(const platform::Value& reply);
    static std::shared_ptr<KestoLotteryDetailHeaderItem> wrapperHeaderItem(const platform::Value& reply);
    // The receiver of "lottery_address": area as the province, name, street and mobile.
    static std::shared_ptr<KestoAddressListVo> wrapperLotteryEntranceAddress(
        const platform::DictionaryPtr& address);
    // Whole seconds from the server time (now when empty) to the end; 0 when none left.
    static std::int32_t secondsLeft(const platform::Value& reply);
    // The rows of section `index`, empty when there is none.
    std::vector<std::shared_ptr<platform::Object>> section(std::size_t index) const;
    // Takes a detail reply as a load does: the records, the sections and the time left.
    void takeReply(const platform::Value& reply);
    // The details row already shown with this markup: a reload of the same lottery keeps
    // its web view, whose page is loaded (or loading) and measured, instead of loading it
    // again in a new one while the row shrinks back to nothing.
    std::shared_ptr<QKVEmbeddedWapItem> shownDetails(const std::string& html) const;
};

// A draw's answer: true when the reply is a JSON object whose "lottery_status" reads 0
// (absent reads 0).
bool KestoLotteryDrawSucceeded(const platform::Value& reply);

// The draw of one more code after a share, with the receiver the server keeps for the
// entry. Nothing without a logged-in user; a refused draw goes to the failure with an
// empty error record.
void KestoLotteryExtraDraw(KestoLotteryService& service, const std::optional<std::string>& dealId,
    const platform::DictionaryPtr& lotteryAddress, QKModel::Completion completion, QKModel::Failure failure);
