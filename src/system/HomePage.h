#pragma once

#include <QString>

// The home page shared with the desktop's browser settings: the value
// "Start Page" of section [Main] in System.ini, or "about:blank" when it is
// empty or missing.
QString GetHomePage();
