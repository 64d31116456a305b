#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

class KestoAddressListVo;

// The zero-yuan lottery's requests on the app API host: a lottery's detail, the draw of a
// code and the entrance banner. Each is a GET whose parameters go in the query, escaped
// as query components; the passport cookie goes with it. A reply that is no JSON reaches
// the completion as an empty dictionary. Holds no state; blocks on the main thread.
class KestoLotteryService : public KestoBaseService {
public:
    static constexpr std::int32_t detailFlag = 157;
    static constexpr std::int32_t drawFlag = 159;

    static std::shared_ptr<KestoLotteryService> make() { return std::make_shared<KestoLotteryService>(); }

    // "/lottery/v2" with "id": the reply dictionary.
    void getLotteryDetail(const platform::DictionaryPtr& params, KestoServiceCompletion complation,
        KestoServiceFailure failure);
    // "/lottery/draw/v2" with the draw parameters (drawParams): the reply dictionary.
    void getLotteryResult(const platform::DictionaryPtr& params, KestoServiceCompletion complation,
        KestoServiceFailure failure);
    // "/lottery/zero" with the caller's parameters: {"items": [KestoBannerVo], "dic": reply}.
    void getLotteryEntrance(const platform::DictionaryPtr& params, KestoServiceCompletion complation,
        KestoServiceFailure failure);

    static platform::ArrayPtr wrapperLotteryEntrance(const platform::Value& reply);

    // The eight draw parameters for the current user: a missing value is sent as the
    // empty text. With an address record, its parts; otherwise the receiver dictionary
    // the server keeps for the entry ("linkman", "tel", "postcode", "area", "address").
    static platform::DictionaryPtr drawParams(
        const std::optional<std::string>& dealId, const std::shared_ptr<KestoAddressListVo>& address);
    static platform::DictionaryPtr drawParams(
        const std::optional<std::string>& dealId, const platform::DictionaryPtr& lotteryAddress);

    // The login the server no longer accepts, ended on the device: an empty member grade,
    // the idle favourite queues emptied, then the local login state cleared (user, sign
    // date, partner records, stored password, favourite ids; archived).
    static void logOutLocally();

private:
    void get(const std::string& url, std::int32_t flag, KestoServiceCompletion complation,
        KestoServiceFailure failure, JsonDecode<KestoLotteryService> decode = {});
};
