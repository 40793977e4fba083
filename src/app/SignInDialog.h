#pragma once

#include "webview/HostRequests.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Sign in to <host>": the realm the server named (or the proxy that asks),
// user name, password and a "Remember" box. Modal: the engine waits for the
// answer before it goes on with the request.
class SignInDialog : public QDialog {
  Q_OBJECT
public:
  SignInDialog(const TSignInRequest &request, QWidget *parent = nullptr);

  // Shows the dialog; on OK fills user, password and remember and returns true.
  static bool Ask(QWidget *owner, TSignInRequest &request);

  QLineEdit *edtUser;
  QLineEdit *edtPassword;
  QCheckBox *chkRemember;
};
