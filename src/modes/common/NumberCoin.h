#pragma once
// A coin of a stunt or race track; picking it up puts checkpoint `number` in force.
#include "platform/engine/Component.h"

class NumberCoin : public engine::Component {
    RAVELOCK_COMPONENT(NumberCoin)
  public:
    NumberCoin() { field("number", &number); }
    int number = 0;
};
