#pragma once
// The finish line: a trigger volume across the track. It counts the opponents that have crossed
// it and hands every car that enters to the race controller with the number of opponents across
// before it. A winnable race starts its count at 0 (the component's own default of 1 would lose
// every race before it began, so the builder and a fresh component both start at 0).
#include "platform/engine/Component.h"

class RaceModeIGM;

class FinishLine : public engine::Component {
    RAVELOCK_COMPONENT(FinishLine)
  public:
    FinishLine();
    RaceModeIGM* GameMAnager = nullptr;
    int position = 0;  // opponents across so far

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
