#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "platform/foundation/Object.h"

// The rows of my lucky draws and of one lucky draw's page; each shows one record.
class KestoMyLuckyDrawRowItem : public platform::Object {
public:
    std::shared_ptr<KestoMyLuckyDrawVo> drawVo;
};

class KestoMyLuckyDrawItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawDetailItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawShareItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawNotWinNumberItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawNumberItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawOpenTimeItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawInstructionItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawDeleteTwoInstruItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawLogisticsItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawWinListItem : public KestoMyLuckyDrawRowItem { };
class KestoMyLuckyDrawButtonItem : public KestoMyLuckyDrawRowItem { };
// The fixed instructions of a lost draw; no record.
class KestoMyLuckyDrawHeadInstructionItem : public platform::Object { };
