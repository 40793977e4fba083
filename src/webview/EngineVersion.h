#pragma once

#include <QString>

// The web engine's version as the About box shows it: the browser core the
// pages run on, and the library that embeds it.
QString EngineVersionText();
