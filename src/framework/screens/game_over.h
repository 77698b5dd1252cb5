// SPDX-License-Identifier: Zlib
// "Game Over": the banner a game draws over its last frames when the last
// life is lost.
#pragma once

// "Game Over" centred on a view of that size in three layers: a white halo,
// a dark rim and the yellow word.
void DrawGameOverBanner(int viewWidth, int viewHeight);
