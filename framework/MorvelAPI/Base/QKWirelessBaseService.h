#pragma once

#include "framework/MorvelAPI/Base/QKBaseService.h"

// The framework's mobile API host as base address.
class QKWirelessBaseService : public QKBaseService {
public:
    QKWirelessBaseService();
};
