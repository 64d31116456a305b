#pragma once

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPartnerTokenVo.h"

inline constexpr char KestoTaobaoVoClassName[] = "KestoTaobaoVo";
using KestoTaobaoVo = KestoPartnerTokenRecord<KestoTaobaoVoClassName>;
