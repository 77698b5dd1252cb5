// The pause menu, opened by the end-of-frame step when Escape is held during a game.
#pragma once

// 1 continue, 99 quit the game.
int PauseMenu();
