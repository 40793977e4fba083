#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// File > Properties: what is known of the active page. The size and the
// date come from the engine a moment after the dialog opens.
class TFrmPageProperties : public QDialog {
  Q_OBJECT
public:
  struct Page {
    QString title;
    QString address;
    int secureLockState = 0; // as TovWebBrowser::SecureLockState
    int zone = 3;            // TovSecurity::Zone
  };
  explicit TFrmPageProperties(const Page &page, QWidget *parent = nullptr);

  void setSize(qint64 bytes);                // -1: unknown
  void setModified(const QString &modified); // "" : unknown

  static QString ProtocolName(const QString &address);
  static QString SecurityText(int secureLockState);
  static QString SizeText(qint64 bytes);

  QLabel *lblTitle = nullptr;
  QLabel *lblAddress = nullptr;
  QLabel *lblProtocol = nullptr;
  QLabel *lblSecurity = nullptr;
  QLabel *lblZone = nullptr;
  QLabel *lblSize = nullptr;
  QLabel *lblModified = nullptr;
};
