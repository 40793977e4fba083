#include "FuzzInput.h"

#include "navigation/DomainTemplates.h"

// The input is the template, a NUL, then what was typed into the address box.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto [tmplBytes, textBytes] = fuzz::splitAtNul(fuzz::bytes(data, size));
  const QString tmpl = QString::fromUtf8(tmplBytes);
  const QString text = RemoveLeadingSpaces(QString::fromUtf8(textBytes));
  const AppliedTemplate applied = ApplyDomainTemplate(tmpl, text);
  if (applied.ok()) {
    // A template without any "%" takes the text at its end.
    if (!tmpl.isEmpty() && !tmpl.contains(u'%') && applied.address != tmpl + text)
      fuzz::fail("a plain template did not get the text appended");
    if (!BadTemplateMessage(DomainTemplateKey::Ctrl, tmpl, applied).isEmpty())
      fuzz::fail("a working template was called broken");
    return 0;
  }
  for (DomainTemplateKey key : {DomainTemplateKey::Ctrl, DomainTemplateKey::Shift,
                                DomainTemplateKey::CtrlShift, DomainTemplateKey::Alt})
    if (BadTemplateMessage(key, tmpl, applied).isEmpty())
      fuzz::fail("a broken template without a message");
  return 0;
}
