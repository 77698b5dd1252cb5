// Replaced by the full screen/module: the music sequencer. No song is loaded
// in this game, so its step does nothing.
#include "audio/music_sequencer.h"

void MusicTick() {}
