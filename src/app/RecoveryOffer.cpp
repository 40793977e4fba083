/*
 * Builds the recovery strip, its count taken from the offered addresses. Restore, Dismiss and
 * closing the strip each finish the strip and then call SessionRecovery, provided it still exists.
 */
#include "app/RecoveryOffer.h"

#include "chrome/NoticeArea.h"
#include "chrome/NoticeBar.h"
#include "i18n/Messages.h"
#include "tabs/SessionRecovery.h"

#include <QPointer>
#include <QPushButton>

NoticeBar *OfferRecovery(SessionRecovery &recovery, NoticeArea &area) {
  const int count = int(recovery.offered().urls.size());
  if (count == 0)
    return nullptr;
  auto *bar = new NoticeBar(Messages::text("COV_RecoveryOffer").arg(count));
  bar->setObjectName(QStringLiteral("RecoveryNotice"));
  QPushButton *restore =
      bar->addButton(Messages::text("COV_BtnRestore"), QStringLiteral("btnRestore"));
  QPushButton *dismiss =
      bar->addButton(Messages::text("COV_BtnDismiss"), QStringLiteral("btnDismiss"));
  // The strip may be answered after the recovery object is gone; the weak pointer then turns the
  // answer into just closing the strip.
  const QPointer<SessionRecovery> weak(&recovery);
  QObject::connect(restore, &QPushButton::clicked, bar, [bar, weak] {
    bar->finish();
    if (weak)
      weak->Restore();
  });
  const auto forget = [bar, weak] {
    bar->finish();
    if (weak)
      weak->Dismiss();
  };
  QObject::connect(dismiss, &QPushButton::clicked, bar, forget);
  // Closing the strip counts as Dismiss.
  QObject::connect(bar, &NoticeBar::dismissed, bar, forget);
  area.addNotice(bar);
  return bar;
}
