#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

// Asks for a new external tool: its name, the command or address it runs,
// and an icon if wanted. OK stays disabled until name and command are given.
class TFrmAddExtTool : public QDialog {
  Q_OBJECT
public:
  explicit TFrmAddExtTool(QWidget *parent = nullptr);

  QString name() const;
  QString command() const;
  QString icon() const;

  QLineEdit *edtName = nullptr;
  QLineEdit *edtCommand = nullptr;
  QLineEdit *edtIcon = nullptr;
  QDialogButtonBox *buttons = nullptr;

private:
  void updateOk();
};
