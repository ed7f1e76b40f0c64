#pragma once
// The coin spawner of an arena: puts its coins on random free markers (its direct children) and
// brings a taken coin back on a random free marker 10 s later. Never two coins on one marker;
// the arena gives at least as many markers as coins.
#include <vector>

#include "platform/engine/Component.h"

class CoinDerbyParent : public engine::Component {
    RAVELOCK_COMPONENT(CoinDerbyParent)
  public:
    CoinDerbyParent();
    std::vector<engine::GameObject*> coin;      // scene data, not children of the spawner
    std::vector<engine::Transform*> listPos;    // the markers, collected at start
    std::vector<engine::GameObject*> listCoin;  // the coin on each marker, or null
    static constexpr float kReturnSeconds = 10.0f;

    void start() override;
    void CallStart();
    void ResetCoin(engine::GameObject* obj);
    int occupied() const;

  private:
    engine::Routine CallReset(engine::GameObject* obj);
    int freeMarker() const;
    void place(engine::GameObject* obj, int index);
    int returns_ = 0;
};
