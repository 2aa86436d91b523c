#pragma once
// The weightlessness levels that are nothing but their bodies: each is a row of the
// screen table, played by WeightlessnessGame itself. The others add pulls or moving
// parts and keep a class of their own.
#include <span>

#include "games/weightlessness/WeightlessnessGame.h"

namespace weightless {
// Bars close in on the block's start; the way out is a corridor to the right edge.
extern const std::span<const BodyRecord> kLevel1;
}  // namespace weightless
