#pragma once

#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageItem.h"

// A message of the shopper.
class QKIMRightMessageItem : public QKIMMessageItem { };
