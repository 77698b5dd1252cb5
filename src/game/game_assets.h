// The game's own pictures and music, loaded after every graphics change.
#pragma once

// Runs the engine test, then loads the game's images and music.
void LoadGameAssets();
