#pragma once

#include <QString>

class QWebEngineProfile;

// Process-wide preparation of the page engine, done before the application
// object exists, and the one persistent profile every tab shares.
namespace EngineSetup {
// Qt WebEngine refuses its sandbox to root: turn it off only then, and say so
// on standard error. Also sets the attributes the engine needs before the
// application object is created.
void prepareProcess();
bool sandboxDisabled();

// The named, persistent profile with cache and storage under
// AppPath() + "WebProfile/". Created on first use; lives until exit.
QWebEngineProfile *profile();
// Where that profile keeps its disk cache.
QString cachePath();

// The engine's own version (its Chromium version), e.g. "108.0.5359.220".
QString engineVersion();
} // namespace EngineSetup
