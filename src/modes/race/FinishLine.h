#pragma once
// The finish line: a trigger volume across the track. It counts the opponents that have crossed
// it and hands every car that enters to the race controller with the number of opponents across
// before it. A winnable race starts its count at 0 (the component's own default of 1 would lose
// every race before it began, so the builder and a fresh component both start at 0).
//
// Only a car that has raced the course crosses: its course progress (the race order's distance,
// kept by the controller) must have reached the finish distance. On a circuit the grid stands
// just past the line, so without this a car reversing off the grid, or one put onto the line,
// would be "first across". Any other entry is ignored and the car may cross again later.
#include "platform/engine/Component.h"

class RaceModeIGM;

class FinishLine : public engine::Component {
    RAVELOCK_COMPONENT(FinishLine)
  public:
    // How far short of the finish distance a car's progress may be as it touches the volume:
    // the volume's near face and half a car ahead of the car's centre, plus the spacing of the
    // race order's points (4 m), which the progress moves in. Far less than any lap.
    static constexpr float kReachSlack = 12.0f;

    FinishLine();
    RaceModeIGM* GameMAnager = nullptr;
    int position = 0;  // opponents across so far

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    // Whether `car` has come far enough along the course for its entry to count.
    bool hasRacedCourse(const engine::GameObject& car) const;
};
