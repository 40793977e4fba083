#pragma once

#include <QString>

// A message box a page script asks for (alert, confirm, prompt). A host that
// shows it itself fills in the user's answer.
struct TPageMessage {
  enum Kind { Alert, Confirm, Prompt };
  TPageMessage(Kind k, const QString &from, const QString &message, const QString &preset = {})
      : kind(k), origin(from), text(message), defaultValue(preset) {}

  Kind kind = Alert;
  QString origin; // the page that asks, as the engine names it
  QString text;
  QString defaultValue;  // Prompt only
  bool accepted = false; // Confirm and Prompt: OK rather than Cancel
  QString value;         // Prompt: the text the user entered
};
