/*
 * Builds the rating form as one flat list of rows and hands it to the base model in a single step,
 * replacing whatever rows were there. Sending a rating goes straight through to the user service,
 * which takes over both callbacks.
 */
#include "framework/QKSDK/QKIM/iphone/Models/QKIMCommentModel.h"

void QKIMCommentModel::buildItems()
{
    auto header = std::make_shared<QKIMCommentTextItem>();
    header->title = "您的肯定是我们进步的动力";
    header->subTitle = "诚邀您对我们的服务作出评价，以帮助我们提高服务质量，谢谢~";
    std::vector<std::shared_ptr<platform::Object>> rows {header};
    // The tags run against the row order: the first grade shown carries 2 and the last carries 0,
    // so a row's position must not be used as its grade.
    const struct {
        const char* title;
        const char* subTitle;
        std::int64_t tag;
    } grades[] = {{"满意", "服务热情，响应及时，答复满意。", 2},
        {"一般", "服务态度一般，客服回复较慢，没有完全解决我的问题。", 1},
        {"不满意", "客服态度差，基本不理人，根本没有解决我的问题。", 0}};
    for (const auto& g : grades) {
        auto item = std::make_shared<QKIMCommentRadioButtonItem>();
        item->title = g.title;
        item->subTitle = g.subTitle;
        item->tag = g.tag;
        rows.push_back(item);
    }
    auto submit = std::make_shared<QKIMCommentSubmitButtonItem>();
    submit->text = "提 交";
    rows.push_back(submit);
    setItems(std::move(rows));
}

void QKIMCommentModel::insertUserComments(
    const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure)
{
    userService_->insertUserComments(params, std::move(completion), std::move(failure));
}
