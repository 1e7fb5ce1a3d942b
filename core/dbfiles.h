#pragma once

#include <QString>

// The database files of the program folder, the password setting and connection strings.
namespace DbFiles {
// The database password: the setting Database/Password of quarvel.conf in the program folder,
// the program's default when the setting is absent. Never logged or shown.
QString password();
void setPasswordForTests(const QString& password); // empty text: read the setting again

QString connectionString(const QString& path);

QString systemPath();   // data.pvq
QString userPath();     // user.pvq
QString settingsPath(); // set.pvq
QString factoryPath();  // Factory.pvq
QString kindPath();     // Kind.pvq
QString userpicPath();  // userpic.pvq
QString tempPath();     // temp.pvq
QString contrastPath(); // Contrast.pvq
QString templatePath(); // template/outuser.pvq, opens without a password
} // namespace DbFiles
