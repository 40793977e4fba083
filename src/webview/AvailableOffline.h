#pragma once

#include <QString>

// Whether an address can be shown without the network.
//
// The engine offers no way to ask its disk cache whether one address is in
// it, so the answer is the honest approximation: an address that does not go
// to the network (file:, about:, data:, qrc:, view-source: of such, and any
// scheme the engine serves itself) is always available, and so is one served
// by this computer itself (127.0.0.1, ::1, localhost); one that goes out
// (http, https, ftp, ws, wss elsewhere) is available exactly while the
// app-wide "work offline" switch is off, because while it is on every such
// request is refused, cached or not. An empty address counts as available.
bool IsAvailableOffline(const QString &url);
