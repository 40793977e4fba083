/*
 * Lists each site that set cookies under one page, with whether its cookies were accepted or
 * refused. A summary line and the page URL sit above the list, and only a Close button sits below
 * it.
 */
#include "app/TFrmPrivacyReport.h"

#include "i18n/Messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrmPrivacyReport::TFrmPrivacyReport(const QString &pageUrl, const QList<Site> &sites,
                                     QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FrmPrivacyReport"));
  setWindowTitle(QStringLiteral("Privacy Report"));
  // An empty site list chooses the not-impacted summary.
  const bool impacted = !sites.isEmpty();
  lblPrivacySummary =
      new QLabel(Messages::text(impacted ? "COV_PrivacyImpacted" : "COV_PrivacyNotImpacted"), this);
  lblPrivacySummary->setObjectName(QStringLiteral("lblPrivacySummary"));
  lblPrivacySummary->setWordWrap(true);
  auto *page = new QLabel(pageUrl, this);
  page->setObjectName(QStringLiteral("lblPrivacyPage"));
  // The page URL is shown as plain text and can be selected.
  page->setTextFormat(Qt::PlainText);
  page->setTextInteractionFlags(Qt::TextSelectableByMouse);

  lvPrivacySites = new QTreeWidget(this);
  lvPrivacySites->setObjectName(QStringLiteral("lvPrivacySites"));
  lvPrivacySites->setRootIsDecorated(false);
  lvPrivacySites->setHeaderLabels(
      {Messages::text("COV_PrivacySiteColumn"), Messages::text("COV_PrivacyCookiesColumn")});
  // Each item is created with the tree as its parent, so the tree owns it.
  for (const Site &s : sites)
    new QTreeWidgetItem(
        lvPrivacySites,
        {s.site, Messages::text(s.refused ? "COV_PrivacyRefused" : "COV_PrivacyAccepted")});
  // The site column takes the spare width.
  lvPrivacySites->header()->setSectionResizeMode(0, QHeaderView::Stretch);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
  // Close emits rejected, so the dialog ends with reject.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *column = new QVBoxLayout(this);
  column->addWidget(lblPrivacySummary);
  column->addWidget(page);
  column->addWidget(lvPrivacySites, 1);
  column->addWidget(buttons);
  resize(480, 320);
}
