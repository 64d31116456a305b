/*
 * Keeps no birthday or sex of its own: each getter and saver goes straight to the one
 * configuration manager made in the constructor. The savers pull a single key out of the given
 * dictionary and hand it on as an optional text.
 */
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"

KestoPersonalBirthdayModel::KestoPersonalBirthdayModel()
    : configManage_(std::make_shared<KestoConfigManage>())
{
}

std::optional<std::string> KestoPersonalBirthdayModel::userBirthday() const
{
    return configManage_->getBabyBirthday();
}

std::optional<std::string> KestoPersonalBirthdayModel::userBabySex() const
{
    return configManage_->getBabySex();
}

void KestoPersonalBirthdayModel::saveBirthday(
    const platform::Value& params, std::function<void()>, std::function<void()>)
{
    configManage_->saveBabyBirthday(params["birthday"].optionalString());
}

void KestoPersonalBirthdayModel::saveBabySex(
    const platform::Value& params, std::function<void()>, std::function<void()>)
{
    configManage_->saveBabySex(params["babySex"].optionalString());
}

void KestoPersonalBirthdayModel::saveDefaultBirthday()
{
    // An empty text still counts as a stored birthday, which is how a skip differs from never
    // having been asked.
    configManage_->saveBabyBirthday(std::string());
}

void KestoPersonalBirthdayModel::saveDefaultSex()
{
    configManage_->saveBabySex(std::string("0"));
}
