#include "folders/UrlListCommands.h"

#include <QAction>
#include <QWidget>

UrlListCommands::UrlListCommands(QWidget *window) : QObject(window) {
  QObject *owner = window ? static_cast<QObject *>(window) : this;
  const auto make = [owner](const char *name, const QString &caption) {
    auto *a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  actFile_URLList = make("actFile_URLList", QStringLiteral("URL List"));
  actFile_URLList_AddTo = make("actFile_URLList_AddTo", QStringLiteral("A&dd to URL List..."));
  actFile_URLList_DelFrom =
      make("actFile_URLList_DelFrom", QStringLiteral("&Remove From URL List..."));
  for (QAction *a : {actFile_URLList, actFile_URLList_AddTo, actFile_URLList_DelFrom})
    a->setVisible(false);
}
