#pragma once

#include <QString>

// Compares dotted version texts as versions: numeric fields compare as
// numbers ("120.0" > "6" > "5.5" > "5.01"), missing fields count as 0, and a
// field that is not a number compares by its leading digits. <0, 0, >0.
int CompareVersions(const QString &a, const QString &b);
