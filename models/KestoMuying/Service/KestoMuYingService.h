#pragma once

#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

// The requests of the mother-and-baby channel. Every list exists in a customised family
// (on the customised-API host, used when the parameters name the baby's sex or birth year
// and month) and a default one (on the app API host). Parameters go unchanged as the
// query. Exactly one block runs, on the main thread, after the method returned. A 2xx
// reply of another shape is no failure: lists complete with empty "items" and the meta
// {"has_next": 0, "has_none_accurate": 0}, tags and counts with empty "items".
class KestoMuYingService : public KestoDealService {
public:
    KestoMuYingService() = default;

    // A non-empty "sex", or both a non-empty "year" and a non-empty "month".
    static bool hasCustomizedInfo(const platform::DictionaryPtr& params);

    // {"items": KestoMuYingBrandVo records, "meta"}
    void getMuYingBrandList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMuYingBrandDailyNewList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMuYingBrandLastTimeList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": KestoMuYingDealVo records, "meta"}
    void getMuYingBrandDetailList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMuYingDanpingList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMuYingDanpingDailyNewList(const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    void getMuYingDanpingLastTimeList(const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    // {"items": category records}
    void getMuYingTags(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": the reply array as it came}; always the default family.
    void getMuYingUpdateInfo(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Records in the reply's order, up to the first element that cannot be read.
    platform::ArrayPtr wrapperMuYingBrand(const platform::Value& objects) const;
    platform::ArrayPtr wrapperDeals(const platform::Value& objects) const;

private:
    enum class Reply { brands, deals, tags, counts };
    void request(const char* customPath, const char* defaultPath, Reply reply,
        const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
};
