// Replaced by the full screen/module: the game's assets. Until then it only
// runs the engine test that comes first.
#include "game/game_assets.h"

#include "services/engine_test.h"

void LoadGameAssets() { EngineTest(60, 2); }
