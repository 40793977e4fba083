#pragma once

#include <QString>
#include <Qt>

struct TovOptions;

// The address templates Enter applies in the address box with Ctrl, Shift and
// Alt held: an address with "%s" where the typed text goes.
enum class DomainTemplateKey { None, Ctrl, Shift, CtrlShift, Alt };

// First match wins: Ctrl with Shift (whatever Alt does), Ctrl, Shift, Alt.
DomainTemplateKey DomainTemplateFor(Qt::KeyboardModifiers modifiers);
// The setting that holds the template ("Domain_Ctrl"), and the keys that
// apply it as the user presses them ("Ctrl+Enter").
QString DomainTemplateSetting(DomainTemplateKey key);
QString DomainTemplateKeys(DomainTemplateKey key);
QString DomainTemplateOf(const TovOptions &options, DomainTemplateKey key);

// The outcome of putting the typed text into a template.
struct AppliedTemplate {
  enum Fault {
    None,
    SecondMarker,  // "%s" more than once
    BadConversion, // a conversion other than "%s" and "%%", such as "%d" or "%2F"
    LonePercent,   // a "%" that starts no conversion at all
  };
  Fault fault = None;
  QString address;    // the result, when there is no fault
  QString conversion; // the offending text, for BadConversion
  bool ok() const { return fault == None; }
};

// An empty template gives an empty address. A template without "%s"
// (case-sensitive) gets one appended. Then "%s" becomes the text as it is,
// nothing escaped, and "%%" becomes "%". The template takes the text once:
// any other use of "%" is a fault, reported rather than guessed at, so a
// template with a stray percent escape opens nothing instead of a wrong page.
AppliedTemplate ApplyDomainTemplate(const QString &tmpl, const QString &text);

// The text without the spaces (code 32 only) it starts with.
QString RemoveLeadingSpaces(const QString &text);

// What the user is told about a broken template: which keys it belongs to,
// the setting to fix with its value, and what is wrong.
QString BadTemplateMessage(DomainTemplateKey key, const QString &tmpl,
                           const AppliedTemplate &result);
