#pragma once
// Running routines and scheduled calls of every component. Internal to the engine: components
// reach it through startRoutine/invoke; the frame loop runs it after update.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Component;

class Scheduler {
  public:
    static void startRoutine(Component* owner, std::string name, Routine r);
    static void stopRoutines(const Component* owner, std::string_view name);  // "" = all
    static bool isRunning(const Component* owner, std::string_view name);

    static void invoke(Component* owner, std::string name, double delay, double every,
                       std::function<void()> fn);
    static void cancelInvokes(const Component* owner, std::string_view name);  // "" = all
    static bool isInvoking(const Component* owner, std::string_view name);

    // Frame loop: resume due routines, then fire due calls.
    static void runRoutines();
    static void runInvokes();
    static void forget(const Component* owner);  // the component is going away
    static void reset();
    static size_t routineCount();
};

}  // namespace engine
