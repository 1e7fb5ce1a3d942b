#pragma once

#include <QString>

// The program folder: the folder of the running executable; every file of the system is found in
// it. Tests point it at a temporary folder of their own.
namespace ProgramFolder {
QString path();
void setPath(const QString& folder);
// The file `relative` ("data.pvq", "pic/3.jpg") below the program folder.
QString file(const QString& relative);
} // namespace ProgramFolder
