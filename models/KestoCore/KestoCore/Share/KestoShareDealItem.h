#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoDealVo;
class KestoLotteryDetailHeaderVo;
class KestoMyLuckyDrawVo;

// The goods a shared text is built from. Screens set one of the three; a reader takes the
// deal first, then the lottery deal, then the lucky-draw win.
class KestoShareDealItem : public platform::Object {
public:
    KestoShareDealItem() = default;

    std::shared_ptr<KestoDealVo> dealVo;
    std::shared_ptr<KestoLotteryDetailHeaderVo> lotteryDetailHeaderVo;
    std::shared_ptr<KestoMyLuckyDrawVo> myLuckyDrawVo;

    enum class Goods { None, Deal, Lottery, LuckyDraw };
    // Which of the three a reader takes.
    Goods goods() const
    {
        if (dealVo) return Goods::Deal;
        if (lotteryDetailHeaderVo) return Goods::Lottery;
        if (myLuckyDrawVo) return Goods::LuckyDraw;
        return Goods::None;
    }
};
