#pragma once

#include <QIcon>

// The program's icon, quarvel.png of the program folder: the icon of every window of the program,
// child windows in the main window's client area included. A null icon when the file is missing.
QIcon programIcon();
// Makes it the icon of every window.
void useProgramIcon();
