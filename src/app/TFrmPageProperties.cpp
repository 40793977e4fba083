#include "app/TFrmPageProperties.h"

#include "chrome/TovStatusBar.h"
#include "i18n/TovTrans.h"
#include "system/TovSecurity.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QLabel *field(QWidget *owner, const char *name, const QString &text) {
  auto *label = new QLabel(text, owner);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}
} // namespace

TFrmPageProperties::TFrmPageProperties(const Page &page, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmPageProperties"));
  setWindowTitle(QStringLiteral("Properties"));
  auto *form = new QFormLayout;
  const QString pending = QStringLiteral("...");
  lblTitle = field(this, "lblTitle", page.title);
  lblAddress = field(this, "lblAddress", page.address);
  lblProtocol = field(this, "lblProtocol", ProtocolName(page.address));
  lblSecurity = field(this, "lblSecurity", SecurityText(page.secureLockState));
  lblZone = field(this, "lblZone", TovSecurity::ZoneName(page.zone));
  lblSize = field(this, "lblSize", pending);
  lblModified = field(this, "lblModified", pending);
  form->addRow(QStringLiteral("Title:"), lblTitle);
  form->addRow(QStringLiteral("Address:"), lblAddress);
  form->addRow(QStringLiteral("Protocol:"), lblProtocol);
  form->addRow(QStringLiteral("Security:"), lblSecurity);
  form->addRow(QStringLiteral("Zone:"), lblZone);
  form->addRow(QStringLiteral("Size:"), lblSize);
  form->addRow(QStringLiteral("Modified:"), lblModified);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto *column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(buttons);
  TranslateOnCreate(this);
  resize(460, sizeHint().height());
}

void TFrmPageProperties::setSize(qint64 bytes) {
  lblSize->setText(SizeText(bytes));
}

void TFrmPageProperties::setModified(const QString &modified) {
  lblModified->setText(modified.isEmpty() ? QStringLiteral("Not available") : modified);
}

QString TFrmPageProperties::ProtocolName(const QString &address) {
  const QString scheme = QUrl(address).scheme().toLower();
  if (scheme == QLatin1String("http"))
    return QStringLiteral("HyperText Transfer Protocol");
  if (scheme == QLatin1String("https"))
    return QStringLiteral("HyperText Transfer Protocol with Privacy");
  if (scheme == QLatin1String("file"))
    return QStringLiteral("File Protocol");
  if (scheme.isEmpty())
    return QStringLiteral("Unknown Protocol");
  return scheme.toUpper() + QStringLiteral(" Protocol");
}

QString TFrmPageProperties::SecurityText(int secureLockState) {
  const QString text = TovStatusBar::SecureLockText(secureLockState);
  if (secureLockState == 0 || text.isEmpty())
    return QStringLiteral("Not encrypted");
  return QStringLiteral("Encrypted (%1)").arg(text);
}

QString TFrmPageProperties::SizeText(qint64 bytes) {
  if (bytes < 0)
    return QStringLiteral("Not available");
  return QStringLiteral("%1 bytes").arg(QLocale::c().toString(bytes));
}
