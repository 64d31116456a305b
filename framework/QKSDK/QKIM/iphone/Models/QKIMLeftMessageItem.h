#pragma once

#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageItem.h"

// A message of the agent, or a notice of the service.
class QKIMLeftMessageItem : public QKIMMessageItem { };
