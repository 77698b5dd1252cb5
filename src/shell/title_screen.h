// The title screen: the home screen, with difficulty choice, start, the
// high-score panel and Escape to leave the program.
#pragma once

// Runs until Escape is pressed, then returns; the entry routine then runs the
// closing screen.
void TitleScreen();
