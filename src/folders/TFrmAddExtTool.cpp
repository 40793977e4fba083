/*
 * Lays out the dialog for adding an external tool: three line edits in a form, a browse button
 * that fills the command field, and OK and Cancel buttons with translated captions. The accessors
 * hand back trimmed texts. updateOk runs on every change to name or command and keeps OK enabled
 * only while both are non-blank after trimming.
 */
#include "folders/TFrmAddExtTool.h"
#include "i18n/TovTrans.h"

#include "i18n/Messages.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAddExtTool::TFrmAddExtTool(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmAddExtTool"));
  setWindowTitle(QStringLiteral("Add External Tools"));
  edtName = new QLineEdit(this);
  edtName->setObjectName(QStringLiteral("edtName"));
  edtCommand = new QLineEdit(this);
  edtCommand->setObjectName(QStringLiteral("edtCommand"));
  edtCommand->setPlaceholderText(QStringLiteral("a program with its arguments, or an address"));
  edtIcon = new QLineEdit(this);
  edtIcon->setObjectName(QStringLiteral("edtIcon"));
  edtIcon->setPlaceholderText(QStringLiteral("optional: an icon name or file"));

  auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString program = QFileDialog::getOpenFileName(this, Messages::text("KOV_ChooseProgram"));
    // A cancelled file dialog leaves the field as it was; a chosen path with a space is wrapped in
    // double quotes, e.g. /opt/my tool becomes "/opt/my tool".
    if (!program.isEmpty())
      edtCommand->setText(program.contains(QLatin1Char(' '))
                              ? QLatin1Char('"') + program + QLatin1Char('"')
                              : program);
  });
  auto *commandRow = new QHBoxLayout;
  commandRow->addWidget(edtCommand, 1);
  commandRow->addWidget(browse);

  auto *form = new QFormLayout;
  const auto caption = [this](const char *name, const QString &text) {
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };
  form->addRow(caption("lblName", QStringLiteral("&Name:")), edtName);
  QLabel *commandLabel = caption("lblCommand", QStringLiteral("&Command or address:"));
  // The command row is a layout, not a widget, so the form cannot pair this label with the edit
  // itself; the buddy makes Alt+C focus edtCommand.
  commandLabel->setBuddy(edtCommand);
  form->addRow(commandLabel, commandRow);
  form->addRow(caption("lblIcon", QStringLiteral("&Icon:")), edtIcon);

  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
  buttons->button(QDialogButtonBox::Ok)->setText(Messages::text("COV_BtnOk"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  buttons->button(QDialogButtonBox::Cancel)->setText(Messages::text("COV_BtnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(edtName, &QLineEdit::textChanged, this, &TFrmAddExtTool::updateOk);
  connect(edtCommand, &QLineEdit::textChanged, this, &TFrmAddExtTool::updateOk);
  // Run once here so OK starts disabled while both fields are empty.
  updateOk();
  TranslateOnCreate(this);
  // Width is 460 pixels, and height is what the layout asks for.
  resize(460, sizeHint().height());
}

QString TFrmAddExtTool::name() const {
  // Trimmed, so a name of only spaces counts as empty for updateOk.
  return edtName->text().trimmed();
}
QString TFrmAddExtTool::command() const {
  return edtCommand->text().trimmed();
}
QString TFrmAddExtTool::icon() const {
  return edtIcon->text().trimmed();
}

void TFrmAddExtTool::updateOk() {
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!name().isEmpty() && !command().isEmpty());
}
