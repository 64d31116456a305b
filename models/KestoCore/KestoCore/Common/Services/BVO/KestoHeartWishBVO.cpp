/*
 * Builds wish records and the reached summary from service replies, and carries both through keyed
 * archives. Both parsers look under the reply's "response" key, as an array for the list and as a
 * dictionary for the summary. The summary holds one number in two forms, a Value and an int, which
 * the setter and the decoder keep in step.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

// Initialising this constant registers both classes as a side effect, so callers need no setup
// step. Another archivable class in this file needs its own line here.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoHeartWishBVO>();
    platform::KeyedUnarchiver::registerCodingClass<KestoHeartWishReachedBVO>();
    return true;
}();

} // namespace

std::vector<std::shared_ptr<KestoHeartWishBVO>> KestoHeartWishBVO::wrapperHeartWishBVOList(
    const platform::Value& reply)
{
    std::vector<std::shared_ptr<KestoHeartWishBVO>> wishes;
    const platform::Array* response = objectForKey(reply, "response").array();
    // A reply without an array gives an empty list, so callers cannot tell it from a list with no
    // wishes.
    if (!response) return wishes;
    for (const platform::Value& element : *response) {
        auto wish = std::make_shared<KestoHeartWishBVO>();
        wish->wishId = kestoScalarField(element, "id");
        wish->keyword = kestoTextField(element, "key_word");
        wish->count = kestoScalarField(element, "count");
        wishes.push_back(std::move(wish));
    }
    return wishes;
}

// The archive keys are the member names, not the reply's "id" and "key_word". Changing one here
// without initWithCoder loses that field on reading.
void KestoHeartWishBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(wishId, "wishId");
    coder.encodeString(keyword, "keyword");
    coder.encodeObject(count, "count");
    coder.encodeBool(selectFlag, "selectFlag");
}

std::shared_ptr<KestoHeartWishBVO> KestoHeartWishBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto wish = std::make_shared<KestoHeartWishBVO>();
    wish->wishId = kestoScalar(coder.decodeObjectForKey("wishId"));
    wish->keyword = coder.decodeStringForKey("keyword");
    wish->count = kestoScalar(coder.decodeObjectForKey("count"));
    wish->selectFlag = coder.decodeBoolForKey("selectFlag");
    return wish;
}

// The only way for outside code to change either form: a status of 3 also makes reached() the
// number 3.
void KestoHeartWishReachedBVO::setHeartWishStatus(int status)
{
    heartWishStatus_ = status;
    reached_ = platform::Value(status);
}

std::shared_ptr<KestoHeartWishReachedBVO> KestoHeartWishReachedBVO::wrapperHeartWishReachedBVO(
    const platform::Value& reply)
{
    auto summary = std::make_shared<KestoHeartWishReachedBVO>();
    const platform::Value response = objectForKey(reply, "response");
    // A reply without "reached" reads as 0 and is stored as the number 0, unlike an archive
    // without it, which gives -1.
    summary->setHeartWishStatus(objectForKey(response, "reached").intValue());
    summary->count = kestoScalarField(response, "count");
    return summary;
}

// The int is not written; initWithCoder derives it again from "reached".
void KestoHeartWishReachedBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(reached_, "reached");
    coder.encodeObject(count, "count");
}

std::shared_ptr<KestoHeartWishReachedBVO> KestoHeartWishReachedBVO::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto summary = std::make_shared<KestoHeartWishReachedBVO>();
    const platform::Value reached = kestoScalar(coder.decodeObjectForKey("reached"));
    summary->reached_ = reached;
    // Keeps "not known" (-1) apart from a stored 0, while reached_ itself stays nil.
    summary->heartWishStatus_ = reached.isNil() ? -1 : reached.intValue();
    summary->count = kestoScalar(coder.decodeObjectForKey("count"));
    return summary;
}
