#pragma once

// The program's way in: clears the About flag, starts with the side toolbar unpinned and shows the
// splash window, whose load() checks the screen and starts the loader.
void startProgram();

// Tells each database file of the program folder that cannot be used, in a box of its own by its
// name and cause, with the checks its user makes when it opens the file: a file that no window reads
// at start-up is told as one that a window reads. A file a window has told already comes out in the
// same words, and the loader shows each notice once.
void tellUnusableDatabaseFiles();
