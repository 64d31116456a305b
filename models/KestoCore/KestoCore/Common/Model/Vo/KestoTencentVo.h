#pragma once

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPartnerTokenVo.h"

inline constexpr char KestoTencentVoClassName[] = "KestoTencentVo";
using KestoTencentVo = KestoPartnerTokenRecord<KestoTencentVoClassName>;
