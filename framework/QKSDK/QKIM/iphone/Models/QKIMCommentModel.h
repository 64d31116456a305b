/*
 * Declares the row types of the rating form and the model that builds them. Each kind of row is
 * its own class, so a reader of the mixed item list can tell a grade from the header or the submit
 * row by a dynamic cast.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKSDK/QKIM/Common/Service/QKIMUserService.h"
#include "framework/QKUI/Table/QKModel.h"

class QKIMUserVO;

class QKIMCommentTextItem : public platform::Object {
public:
    std::string title, subTitle;
};

class QKIMCommentRadioButtonItem : public platform::Object {
public:
    std::string title, subTitle;
    // buildItems leaves this flag alone, so a fresh form has no grade chosen.
    bool selected = false;
    // The grade sent.
    std::int64_t tag = 0;
};

class QKIMCommentSubmitButtonItem : public platform::Object {
public:
    std::string text;
};

// The rating's rows and its request. Main thread.
class QKIMCommentModel : public QKModel {
public:
    static std::shared_ptr<QKIMCommentModel> make() { return std::make_shared<QKIMCommentModel>(); }

    // The header, the three grades and the submit row.
    void buildItems();
    void insertUserComments(
        const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure);

    std::optional<std::string> fromUserJID;
    std::shared_ptr<QKIMUserVO> toUserJIDVo;
    const std::shared_ptr<QKIMUserService>& userService() const { return userService_; }

private:
    // Created with the model and without a setter, so one service serves the model for its whole
    // life.
    std::shared_ptr<QKIMUserService> userService_ = QKIMUserService::make();
};
