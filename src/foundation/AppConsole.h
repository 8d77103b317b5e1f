#pragma once
#include <QString>

// Diagnostic lines for the debug console (standard output). Nothing reads
// them and the day log does not hold them.
void appConsole(const QString &line);
