#pragma once

#include "folders/TCustomSysOrderMenu.h"

// The favorites menu: "Add to Favorites...", "Organize Favorites...", then
// the favorites folder. The root is taken anew at every build.
class TFavMenu : public TCustomSysOrderMenu {
  Q_OBJECT
public:
  explicit TFavMenu(QObject *parent = nullptr);

  QString AddFavCaption() const { return m_addCaption; }
  void setAddFavCaption(const QString &v) { change(m_addCaption, v); }
  QString OrgFavCaption() const { return m_orgCaption; }
  void setOrgFavCaption(const QString &v) { change(m_orgCaption, v); }

  void Build() override;

signals:
  void addFavorite(QObject *sender);
  void organizeFavorite(QObject *sender);

private:
  QString m_addCaption = QStringLiteral("&Add to Favorites...");
  QString m_orgCaption = QStringLiteral("&Organize Favorites...");
};
