/*
 * Reads and writes the identity through a KestoConfigManage made for each call, so the model holds
 * no state of its own. A save writes both values before it posts the notification, so an observer
 * that reads the store then finds the new choice.
 */
#include "Source/Personal/Identity/KestoPersonalIdentityModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/NotificationCenter.h"

std::optional<std::string> KestoPersonalIdentityModel::userIdentity() const
{
    return KestoConfigManage().getUserIdentity();
}

bool KestoPersonalIdentityModel::userIsStudent() const
{
    // Just the exact text "YES" counts; an emptied flag or "NO" reads as false.
    return KestoConfigManage().getUserStudentIdentity() == "YES";
}

void KestoPersonalIdentityModel::saveUserIdentity(const platform::Value& params,
    std::function<void(const platform::Value&)> completion, std::function<void(const platform::Value&)>)
{
    KestoConfigManage store;
    store.saveUserIdentity(params["text"].optionalString());
    // Without "IsStudent" the flag is emptied, which reads as not a student.
    store.saveUserStudentIdentity(params["IsStudent"].optionalString().value_or(""));
    auto& background = KestoBackgroundServiceManage::sharedInstance();
    background.loadTagsOfRecommend();
    background.loadOperationModel();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalIdentityDidChangeNotification);
    if (completion) completion(platform::Value());
}

void KestoPersonalIdentityModel::saveDefaultIdentity()
{
    // With no "IsStudent" in the dictionary, a skip empties the student flag as well.
    saveUserIdentity(platform::Value::dictionary({{"text", ""}}), nullptr);
}
