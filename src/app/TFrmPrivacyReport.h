#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QTreeWidget;

// The privacy report of one page: the other sites that used cookies under
// it, and whether their cookies were accepted or refused.
class TFrmPrivacyReport : public QDialog {
  Q_OBJECT
public:
  struct Site {
    QString site;
    bool refused = false;
  };
  TFrmPrivacyReport(const QString &pageUrl, const QList<Site> &sites, QWidget *parent = nullptr);

  QLabel *lblPrivacySummary = nullptr;
  QTreeWidget *lvPrivacySites = nullptr;
};
