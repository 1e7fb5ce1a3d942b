#pragma once

// The program's way in: clears the About flag, starts with the side toolbar unpinned and shows the
// splash window, whose load() checks the screen and starts the loader.
void startProgram();

// Tells each record database that no window reads at start-up and that cannot be used, in a box of its
// own by its name and cause, as the windows tell the files they read: the system database (its
// table's columns: the query windows list it without them) and the comparison database.
void tellUnusableRecordDatabases();
