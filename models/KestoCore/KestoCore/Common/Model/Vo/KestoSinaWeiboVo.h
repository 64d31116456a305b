#pragma once

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPartnerTokenVo.h"

inline constexpr char KestoSinaWeiboVoClassName[] = "KestoSinaWeiboVo";
using KestoSinaWeiboVo = KestoPartnerTokenRecord<KestoSinaWeiboVoClassName>;
