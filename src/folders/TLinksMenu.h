#pragma once

#include "folders/TCustomSysOrderMenu.h"

// The links folder as a menu (the links bar's overflow), ending with
// "Organize Links...", which runs OnCustomize: the folder in the file
// manager unless its owner has an organize command of its own.
class TLinksMenu : public TCustomSysOrderMenu {
  Q_OBJECT
public:
  explicit TLinksMenu(QObject *parent = nullptr);

  QString CustomizeCaption() const { return m_customize; }
  void setCustomizeCaption(const QString &v) { change(m_customize, v); }

  void Build() override;

  std::function<void()> OnCustomize;

private:
  QString m_customize = QStringLiteral("&Organize Links...");
};
