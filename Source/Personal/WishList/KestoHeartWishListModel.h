#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "platform/foundation/Geometry.h"

class KestoDealService;
class KestoHeartWishBVO;
class KestoHeartWishListItem;
class KestoHeartWishListVCL;
namespace platform {
class Font;
}

// The heart wish list: loads the wishes from the service, lays them out in rows that fit
// the screen's width, keeps the selection of the edit mode and sends the create and batch
// requests. Main thread.
class KestoHeartWishListModel : public QKModel {
public:
    using Wishes = std::vector<std::shared_ptr<KestoHeartWishBVO>>;

    KestoHeartWishListModel();

    // The whole list in display order; the rows joined give it.
    Wishes& items2() { return items2_; }
    const std::vector<std::vector<double>>& wrapperHeartList() const { return wrapperHeartList_; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    void setVcl(std::weak_ptr<KestoHeartWishListVCL> vcl) { vcl_ = std::move(vcl); }

    // The completion gets nil; a failure keeps the rows as the start left them.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& reply);
    // Appends the rows of the wishes to items (callers empty items first).
    void wrapperHeartWish(const Wishes& wishes);
    // The width rows are laid out for: 375, 414, else 320.
    static double screenWidth();
    static double bubbleWidth(const std::optional<std::string>& keyword);

    void selectAllOrCancelAllAction(bool select, const Completion& completion);
    bool canPerformDeleteAction() const;
    // The selected wishes in row order.
    Wishes fetchDeleteElements() const;
    // Removes the selected wishes and lays the rest out again; with nothing selected it
    // changes nothing and the completion is not called.
    void deleteAction(const Completion& completion);

    void addHeartWishAction(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void addSomeAction(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void deleteSomeAction(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // The text on one line within the height ("" measured as a space), at least 80 wide.
    static platform::Size dynamicWidth(
        double height, const platform::Font& font, const std::optional<std::string>& text);

private:
    Wishes items2_;
    std::vector<std::vector<double>> wrapperHeartList_;
    std::shared_ptr<KestoDealService> dealService_;
    std::weak_ptr<KestoHeartWishListVCL> vcl_;
};

// The parameters of a batch request: "key_word1", "key_word2", ... in the words' order.
platform::DictionaryPtr KestoHeartWishBatchParameters(const std::vector<std::string>& words);
