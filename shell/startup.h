#pragma once

// The program's way in: clears the About flag, starts with the side toolbar unpinned and shows the
// splash window, whose load() checks the screen and starts the loader.
void startProgram();

// Tells each database file of the program folder that no window has read by the end of start-up
// and that cannot be used, in a box of its own by its name and cause, with the checks its user
// makes when it opens the file, so that every file of the folder is told at start-up: the system
// database (its base-unit columns), userpic.pvq, temp.pvq, Contrast.pvq and the export template.
void tellUnusableDatabaseFiles();
