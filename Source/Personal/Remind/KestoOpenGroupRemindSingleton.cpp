/*
 * Keeps the open-group reminders in memory as an array of dictionaries and mirrors that array to
 * an archive file. The shared instance is read from the file through makeSingleton and
 * initWithCoder. Lookups go through indexOf, and the methods that change entries end in archive,
 * which writes the whole store again through encodeWithCoder.
 */
#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"

#include <filesystem>

#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/Singleton.h"

using platform::Value;

namespace {

// Runs during static initialisation, so the unarchiver knows the class before a stored file is
// read. Without it the archived root object could not be turned back into a store.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoOpenGroupRemindSingleton>();
    return true;
}();

} // namespace

KestoOpenGroupRemindSingleton::KestoOpenGroupRemindSingleton()
    : dataArray_(platform::makeArray())
{
}

std::string KestoOpenGroupRemindSingleton::archivePath()
{
    return QKFileUtil::getDocumentBaseDir() + "/" + fileName;
}

KestoOpenGroupRemindSingleton& KestoOpenGroupRemindSingleton::sharedInstance()
{
    return platform::Singleton<KestoOpenGroupRemindSingleton>::shared();
}

std::shared_ptr<KestoOpenGroupRemindSingleton> KestoOpenGroupRemindSingleton::makeSingleton()
{
    (void)registered;
    // The move has to come before the read. In the other order the documents copy would be loaded,
    // and the reminders from the cache file would be missed until the next start.
    const std::string target = archivePath();
    const std::string old = QKFileUtil::getCacheDirWithCreate(false) + "/" + fileName;
    std::error_code ec;
    // The error code overload does not throw; if the check fails it gives false and the move is
    // skipped.
    if (std::filesystem::exists(old, ec)) QKFileUtil::moveFile(old, target, true);
    auto store = platform::KeyedUnarchiver::unarchiveObjectWithFile(target)
                     .objectAs<KestoOpenGroupRemindSingleton>();
    return store ? store : std::make_shared<KestoOpenGroupRemindSingleton>();
}

const platform::ArrayPtr& KestoOpenGroupRemindSingleton::getDataArray()
{
    if (!dataArray_) dataArray_ = platform::makeArray();
    return dataArray_;
}

// Scans from the front and returns the first match. Entries that are not dictionaries are skipped,
// since the array may come from a file.
long KestoOpenGroupRemindSingleton::indexOf(std::int32_t dealId) const
{
    if (!dataArray_) return -1;
    for (std::size_t i = 0; i < dataArray_->count(); ++i) {
        const Value entry = dataArray_->objectAtIndex(i);
        if (entry.isDictionary() && entry["dealId"].intValue() == dealId) return static_cast<long>(i);
    }
    return -1;
}

platform::Value KestoOpenGroupRemindSingleton::getByDealId(std::int32_t dealId) const
{
    const long at = indexOf(dealId);
    // An index of 0 or more implies that the array exists, so no separate null check is needed.
    // The returned entry shares its dictionary with the store, so later updates show through it.
    return at < 0 ? Value() : dataArray_->objectAtIndex(static_cast<std::size_t>(at));
}

void KestoOpenGroupRemindSingleton::save(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    if (indexOf(deal->dealId) >= 0) {
        // Replaces the deal inside its entry, which keeps its place in the list. That call already
        // writes the file, hence the return.
        updateByDealVo(deal);
        return;
    }
    getDataArray()->addObject(
        Value(platform::makeDictionary({{"dealId", Value(deal->dealId)}, {"dealVo", Value(deal)}})));
    archive();
}

void KestoOpenGroupRemindSingleton::deleteByDealVo(const std::shared_ptr<KestoDealVo>& deal)
{
    if (deal) {
        if (const long at = indexOf(deal->dealId); at >= 0)
            dataArray_->removeObjectAtIndex(static_cast<std::size_t>(at));
    }
    archive();
}

// Changes the dictionary in place and adds nothing for an unknown id. The file is written even for
// an unknown id or a null deal, as in deleteByDealVo.
void KestoOpenGroupRemindSingleton::updateByDealVo(const std::shared_ptr<KestoDealVo>& deal)
{
    if (deal) {
        if (const long at = indexOf(deal->dealId); at >= 0)
            dataArray_->objectAtIndex(static_cast<std::size_t>(at))
                .dictionaryPtr()
                ->setObject("dealVo", Value(deal));
    }
    archive();
}

bool KestoOpenGroupRemindSingleton::archive()
{
    // Passes the store itself as the root object, so it must be owned by a shared pointer, as the
    // instances made here with make_shared are.
    return platform::KeyedArchiver::archiveRootObject(
        Value(sharedAs<KestoOpenGroupRemindSingleton>()), archivePath());
}

void KestoOpenGroupRemindSingleton::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // The key must match the one in initWithCoder, or stored reminders would read back as an empty
    // list.
    coder.encodeObject(Value(dataArray_ ? dataArray_ : platform::makeArray()), "dataArray");
}

std::shared_ptr<KestoOpenGroupRemindSingleton> KestoOpenGroupRemindSingleton::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto store = std::make_shared<KestoOpenGroupRemindSingleton>();
    const Value list = coder.decodeObjectForKey("dataArray");
    // Anything other than an array leaves the empty one made by the constructor.
    if (list.isArray()) store->dataArray_ = list.arrayPtr();
    return store;
}
