#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoConfigManage;

// The baby's birthday ("yyyy-MM-dd"; the empty text after a skip) and sex ("0" none, "1"
// boy, "2" girl) in the configuration store, where the baby data's readers find them.
class KestoPersonalBirthdayModel : public QKModel {
public:
    KestoPersonalBirthdayModel();

    std::optional<std::string> userBirthday() const;
    std::optional<std::string> userBabySex() const;
    // {"birthday": text} and {"babySex": text}; neither calls its blocks.
    void saveBirthday(const platform::Value& params, std::function<void()> completion = {},
        std::function<void()> failure = {});
    void saveBabySex(const platform::Value& params, std::function<void()> completion = {},
        std::function<void()> failure = {});
    void saveDefaultBirthday();
    void saveDefaultSex();

    const std::shared_ptr<KestoConfigManage>& configManage() const { return configManage_; }

private:
    std::shared_ptr<KestoConfigManage> configManage_;
};
