#pragma once

#include <QByteArray>

// The flags the browser gives the engine; the bare programs get exactly the
// same, and the harnesses pass them to both.
inline const QByteArray kEngineFlags =
    "--disable-background-networking --disable-component-update";
