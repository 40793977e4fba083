/*
 * Picks the domain template for the modifiers held with Enter, names its setting and keys, puts
 * the typed text into it, and words the message for a broken one. UrlBoxKeyDown calls
 * DomainTemplateFor, DomainTemplateOf and ApplyDomainTemplate in that order, and
 * BadTemplateMessage only when the result is not ok.
 */
#include "navigation/DomainTemplates.h"

#include "i18n/Messages.h"
#include "settings/TovOptions.h"

DomainTemplateKey DomainTemplateFor(Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  if (ctrl && shift)
    return DomainTemplateKey::CtrlShift;
  if (ctrl)
    return DomainTemplateKey::Ctrl;
  if (shift)
    return DomainTemplateKey::Shift;
  // Alt counts only without Ctrl and Shift: Ctrl+Alt gives Ctrl, Shift+Alt gives Shift.
  if (modifiers & Qt::AltModifier)
    return DomainTemplateKey::Alt;
  return DomainTemplateKey::None;
}

QString DomainTemplateSetting(DomainTemplateKey key) {
  switch (key) {
  case DomainTemplateKey::Ctrl:
    return QStringLiteral("Domain_Ctrl");
  case DomainTemplateKey::Shift:
    return QStringLiteral("Domain_Shift");
  case DomainTemplateKey::CtrlShift:
    return QStringLiteral("Domain_CtrlShift");
  case DomainTemplateKey::Alt:
    return QStringLiteral("Domain_Alt");
  case DomainTemplateKey::None:
    break;
  }
  return QString();
}

QString DomainTemplateKeys(DomainTemplateKey key) {
  switch (key) {
  case DomainTemplateKey::Ctrl:
    return QStringLiteral("Ctrl+Enter");
  case DomainTemplateKey::Shift:
    return QStringLiteral("Shift+Enter");
  case DomainTemplateKey::CtrlShift:
    return QStringLiteral("Ctrl+Shift+Enter");
  case DomainTemplateKey::Alt:
    return QStringLiteral("Alt+Enter");
  case DomainTemplateKey::None:
    break;
  }
  return QStringLiteral("Enter");
}

QString DomainTemplateOf(const TovOptions &options, DomainTemplateKey key) {
  switch (key) {
  case DomainTemplateKey::Ctrl:
    return options.Domain_Ctrl;
  case DomainTemplateKey::Shift:
    return options.Domain_Shift;
  case DomainTemplateKey::CtrlShift:
    return options.Domain_CtrlShift;
  case DomainTemplateKey::Alt:
    return options.Domain_Alt;
  case DomainTemplateKey::None:
    break;
  }
  return QString();
}

// The first fault ends the pass and leaves address empty.
AppliedTemplate ApplyDomainTemplate(const QString &tmpl, const QString &text) {
  AppliedTemplate r;
  if (tmpl.isEmpty())
    return r;
  QString format = tmpl;
  if (!format.contains(QLatin1String("%s")))
    format += QLatin1String("%s");

  const qsizetype n = format.size();
  QString out;
  out.reserve(n + text.size());
  bool used = false;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = format.at(i);
    if (c != u'%') {
      out += c;
      continue;
    }
    // A "%" at the very end sees a null next character and falls to the fault branch, ending as
    // LonePercent.
    const QChar next = i + 1 < n ? format.at(i + 1) : QChar();
    if (next == u'%') {
      out += u'%';
      ++i;
    } else if (next == u's') {
      if (used) {
        r.fault = AppliedTemplate::SecondMarker;
        return r;
      }
      used = true;
      out += text;
      ++i;
    } else {
      // Read as far as a conversion would go (index, flags, width,
      // precision) to name the whole of it in the message.
      qsizetype j = i + 1;
      while (j < n && (format.at(j).isDigit() || QStringView(u":-.*").contains(format.at(j))))
        ++j;
      // Examples: "%d" and "%2F" end at a letter and are named whole as BadConversion; "% " or a
      // trailing "%" reaches no letter and is a LonePercent.
      if (j < n && format.at(j).isLetter()) {
        r.fault = AppliedTemplate::BadConversion;
        r.conversion = format.mid(i, j - i + 1);
      } else {
        r.fault = AppliedTemplate::LonePercent;
      }
      return r;
    }
  }
  r.address = out;
  return r;
}

QString RemoveLeadingSpaces(const QString &text) {
  qsizetype i = 0;
  // Only U+0020 is dropped; tabs and other white space stay.
  while (i < text.size() && text.at(i) == u' ')
    ++i;
  return text.mid(i);
}

QString BadTemplateMessage(DomainTemplateKey key, const QString &tmpl,
                           const AppliedTemplate &result) {
  QString reason;
  switch (result.fault) {
  case AppliedTemplate::SecondMarker:
    reason = Messages::text("COV_DomainTemplateTwice");
    break;
  case AppliedTemplate::BadConversion:
    reason = Messages::text("COV_DomainTemplateConversion").arg(result.conversion);
    break;
  case AppliedTemplate::LonePercent:
    reason = Messages::text("COV_DomainTemplateLonePercent");
    break;
  // A result without a fault gives an empty message.
  case AppliedTemplate::None:
    return QString();
  }
  // One pass: the template and the reason may hold "%1" themselves.
  return Messages::text("COV_BadDomainTemplate")
             .arg(DomainTemplateKeys(key), DomainTemplateSetting(key), tmpl, reason) +
         QStringLiteral("\n\n") +
         Messages::text("KOV_BadDomainTemplateAdvice").arg(DomainTemplateSetting(key));
}
