/*
 * Builds a modal sign-in dialog from a TSignInRequest and hands the answer back through the same
 * request. The constructor lays out the server's text, the user and password fields and the
 * "Remember" box. Ask runs the dialog and, only when it is accepted, copies the three values into
 * the request the caller passed in.
 */
#include "app/SignInDialog.h"

#include "i18n/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SignInDialog::SignInDialog(const TSignInRequest &request, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSignIn"));
  setWindowTitle(Messages::text("COV_SignInCaption").arg(request.host));
  auto *layout = new QVBoxLayout(this);

  // Server texts are shown as they came, never as markup.
  auto *about = new QLabel(request.proxy ? Messages::text("COV_SignInProxy").arg(request.host)
                                         : Messages::text("COV_SignInRealm").arg(request.realm),
                           this);
  about->setObjectName(QStringLiteral("lblRealm"));
  about->setTextFormat(Qt::PlainText);
  about->setWordWrap(true);
  layout->addWidget(about);

  auto *form = new QFormLayout;
  // The user field starts with any name the request already carries, and the password always
  // starts empty; when a name is given, focus goes to the password field, otherwise to the user
  // field.
  edtUser = new QLineEdit(request.user, this);
  edtUser->setObjectName(QStringLiteral("edtUser"));
  edtPassword = new QLineEdit(this);
  edtPassword->setObjectName(QStringLiteral("edtPassword"));
  edtPassword->setEchoMode(QLineEdit::Password);
  form->addRow(Messages::text("COV_SignInUser"), edtUser);
  form->addRow(Messages::text("COV_SignInPassword"), edtPassword);
  layout->addLayout(form);

  chkRemember = new QCheckBox(Messages::text("COV_SignInRemember"), this);
  chkRemember->setObjectName(QStringLiteral("chkRemember"));
  chkRemember->setToolTip(Messages::text("COV_SignInRememberHint"));
  layout->addWidget(chkRemember);

  auto *buttons = new QDialogButtonBox(this);
  QPushButton *ok = buttons->addButton(Messages::text("COV_BtnOk"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  buttons->addButton(Messages::text("COV_BtnCancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancel"));
  // Both box signals end exec(): OK returns QDialog::Accepted, which is the only result Ask treats
  // as an answer.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  (request.user.isEmpty() ? edtUser : edtPassword)->setFocus();
}

bool SignInDialog::Ask(QWidget *owner, TSignInRequest &request) {
  // The dialog lives on the stack for this one call, and exec() blocks until it closes, so reading
  // its fields afterwards is still valid.
  SignInDialog dialog(request, owner);
  // On Cancel, Escape or a closed window the request keeps all its earlier values.
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // The texts are taken exactly as typed, with no trimming, so a password may begin or end with
  // spaces.
  request.user = dialog.edtUser->text();
  request.password = dialog.edtPassword->text();
  request.remember = dialog.chkRemember->isChecked();
  return true;
}
