#pragma once

// The program's way in: clears the About flag, starts with the side toolbar unpinned and shows the
// splash window, whose load() checks the screen and starts the loader.
void startProgram();
