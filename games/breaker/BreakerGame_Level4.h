#pragma once
#include <vector>

#include "games/breaker/BreakerGame.h"

// A small brick stack under a wall, among rubber plates placed anew at every build.
class BreakerGame_Level4 : public BreakerGame {
public:
    explicit BreakerGame_Level4(int formId);

protected:
    std::span<const BodyRecord> SceneToBuild() override;

private:
    std::vector<BodyRecord> scene;  // this build's, with the plates where they landed
};
