// The sample-based music sequencer driven by song files; idle in this game.
#pragma once

// Advances the music when a step is due; does nothing while not playing.
void MusicTick();
