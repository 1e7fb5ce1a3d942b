#pragma once

#include <QString>

// The merge benchmark on a copy of a synthetic system database; its other files go to workDir.
// Prints a table row; returns the process exit code.
int mergeBenchmark(const QString& systemFile, const QString& workDir);
