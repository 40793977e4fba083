/*
 * Builds the About box as a frameless dialog. It shows the program name, the version beside it,
 * and a read-only four-line text with the engine version. The box closes with OK or with Escape.
 * Escape is handled across the press and release handlers: the press is swallowed, and the release
 * closes the box.
 */
#include "app/TFrmAbout.h"

#include "KovraVersion.h"
#include "i18n/Messages.h"
#include "webview/EngineVersion.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAbout::TFrmAbout(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmAbout"));
  setWindowTitle(QStringLiteral("Kovra Browser"));
  setFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));

  // Without a caption the box draws its own edge.
  auto *frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto *column = new QVBoxLayout(frame);

  auto *title = new QHBoxLayout;
  lblApp = new QLabel(QStringLiteral("Kovra Browser"), frame);
  lblApp->setObjectName(QStringLiteral("lblApp"));
  QFont big = lblApp->font();
  // The name is drawn at 1.6 times the title font and in bold; a 10-point title font gives 16
  // points.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lblApp->setFont(big);
  // The extra 15 pixels keep the bold name from being clipped next to the version label.
  lblApp->setMinimumWidth(lblApp->sizeHint().width() + 15);
  lblVersion = new QLabel(QStringLiteral(KOVRA_VERSION), frame);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  title->addWidget(lblApp);
  title->addSpacing(10);
  title->addWidget(lblVersion, 0, Qt::AlignBottom);
  title->addStretch(1);
  column->addLayout(title);

  memAbout = new QPlainTextEdit(frame);
  memAbout->setObjectName(QStringLiteral("memAbout"));
  memAbout->setReadOnly(true);
  memAbout->setPlainText(Messages::text("COV_AboutEngine") + EngineVersionText());
  memAbout->setAccessibleName(Messages::text("COV_AboutEngine").trimmed());
  // The height is fixed at four text lines of the box's own font, whatever the length of the
  // engine text.
  memAbout->setFixedHeight(memAbout->fontMetrics().lineSpacing() * 4);
  column->addWidget(memAbout);

  btnOk = new QPushButton(Messages::text("COV_BtnOk"), frame);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  column->addWidget(btnOk, 0, Qt::AlignRight);
  setMinimumWidth(420);
}

void TFrmAbout::keyPressEvent(QKeyEvent *event) {
  // Escape closes on release, so the key's release never reaches the window
  // below.
  if (event->key() == Qt::Key_Escape) {
    // Accepting the press keeps QDialog::keyPressEvent from handling Escape, which would reject
    // the dialog on the press itself.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFrmAbout::keyReleaseEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape closes with accept(), so it gives the same result as OK.
    accept();
    return;
  }
  QDialog::keyReleaseEvent(event);
}
