/*
 * Shows one page's facts in a read-only form: title, address, protocol, security and zone. Size
 * and Modified show "..." until setSize and setModified fill them in. The static helpers turn raw
 * values into messages from the Messages table, and each has its own fallback text.
 */
#include "app/TFrmPageProperties.h"

#include "chrome/TovStatusBar.h"
#include "i18n/Messages.h"
#include "i18n/TovTrans.h"
#include "system/TovSecurity.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The value is shown as plain text, so markup in a title appears literally. It can be selected for
// copying and wraps when long.
QLabel *field(QWidget *owner, const char *name, const QString &text) {
  auto *label = new QLabel(text, owner);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

QLabel *caption(QWidget *owner, const char *name, const QString &text) {
  auto *label = new QLabel(text, owner);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// The zone's name as the user's language says it.
QString ZoneText(int zone) {
  // A zone outside these cases gives an empty string, so its row is blank.
  switch (zone) {
  case TovSecurity::LocalMachine:
    return Messages::text("KOV_ZoneLocalMachine");
  case TovSecurity::Intranet:
    return Messages::text("KOV_ZoneIntranet");
  case TovSecurity::Trusted:
    return Messages::text("KOV_ZoneTrusted");
  case TovSecurity::Internet:
    return Messages::text("KOV_ZoneInternet");
  case TovSecurity::Restricted:
    return Messages::text("KOV_ZoneRestricted");
  }
  return QString();
}
} // namespace

TFrmPageProperties::TFrmPageProperties(const Page &page, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmPageProperties"));
  setWindowTitle(QStringLiteral("Properties"));
  auto *form = new QFormLayout;
  // The placeholder stays until the later setters replace it.
  const QString pending = QStringLiteral("...");
  lblTitle = field(this, "lblTitle", page.title);
  lblAddress = field(this, "lblAddress", page.address);
  lblProtocol = field(this, "lblProtocol", ProtocolName(page.address));
  lblSecurity = field(this, "lblSecurity", SecurityText(page.secureLockState));
  lblZone = field(this, "lblZone", ZoneText(page.zone));
  lblSize = field(this, "lblSize", pending);
  lblModified = field(this, "lblModified", pending);
  form->addRow(caption(this, "lblTitleCaption", QStringLiteral("Title:")), lblTitle);
  form->addRow(caption(this, "lblAddressCaption", QStringLiteral("Address:")), lblAddress);
  form->addRow(caption(this, "lblProtocolCaption", QStringLiteral("Protocol:")), lblProtocol);
  form->addRow(caption(this, "lblSecurityCaption", QStringLiteral("Security:")), lblSecurity);
  form->addRow(caption(this, "lblZoneCaption", QStringLiteral("Zone:")), lblZone);
  form->addRow(caption(this, "lblSizeCaption", QStringLiteral("Size:")), lblSize);
  form->addRow(caption(this, "lblModifiedCaption", QStringLiteral("Modified:")), lblModified);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
  buttons->button(QDialogButtonBox::Ok)->setText(Messages::text("COV_BtnOk"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto *column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(buttons);
  TranslateOnCreate(this);
  // The width is fixed at 460, and the height comes from the size hint once every row is in place.
  resize(460, sizeHint().height());
}

void TFrmPageProperties::setSize(qint64 bytes) {
  // A negative byte count shows as not available.
  lblSize->setText(SizeText(bytes));
}

void TFrmPageProperties::setModified(const QString &modified) {
  // An empty string shows as not available.
  lblModified->setText(modified.isEmpty() ? Messages::text("KOV_NotAvailable") : modified);
}

QString TFrmPageProperties::ProtocolName(const QString &address) {
  const QString scheme = QUrl(address).scheme().toLower();
  if (scheme == QLatin1String("http"))
    return Messages::text("KOV_ProtocolHttp");
  if (scheme == QLatin1String("https"))
    return Messages::text("KOV_ProtocolHttps");
  if (scheme == QLatin1String("file"))
    return Messages::text("KOV_ProtocolFile");
  if (scheme.isEmpty())
    return Messages::text("KOV_ProtocolUnknown");
  return Messages::text("KOV_ProtocolOther").arg(scheme.toUpper());
}

QString TFrmPageProperties::SecurityText(int secureLockState) {
  const QString text = TovStatusBar::SecureLockText(secureLockState);
  // A state of 0, or a state with no lock text, counts as not encrypted. Otherwise the lock text
  // fills the encrypted message.
  if (secureLockState == 0 || text.isEmpty())
    return Messages::text("KOV_NotEncrypted");
  return Messages::text("KOV_Encrypted").arg(text);
}

QString TFrmPageProperties::SizeText(qint64 bytes) {
  if (bytes < 0)
    return Messages::text("KOV_NotAvailable");
  // Negative sizes are caught above. The C locale omits group separators by default, so 1234567 is
  // shown as "1234567".
  return Messages::text("KOV_SizeBytes").arg(QLocale::c().toString(bytes));
}
