#pragma once

#include <memory>

#include "framework/QKUI/Table/QKModel.h"

class KestoBannerVo;
class KestoStartInfoVo;

// The start banner shown: its record, and the banner record its tap opens.
class KestoStartBannerModel : public QKModel {
public:
    std::shared_ptr<KestoStartInfoVo> startInfoVo;

    // title, small picture, id, value and web address copied; the type as bannerType.
    std::shared_ptr<KestoBannerVo> getBannerVo() const;
};
