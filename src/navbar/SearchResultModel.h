#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QString>

// The rows of a search panel, kept sorted by caption whatever order they
// arrive in. Each row holds its own copy of the address; the row that says
// nothing was found holds none.
class SearchResultModel : public QAbstractListModel {
  Q_OBJECT
public:
  struct Row {
    QString caption;
    QString url;
    QIcon icon;
    bool noResult = false;
    QString path; // a found favorite's file, which decides how it opens
  };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Adds rows in caption order (without regard to case).
  void add(QList<Row> rows);
  void addNoResult(const QString &caption);
  void clear();
  void removeRowAt(int row);
  const Row &row(int i) const { return m_rows.at(i); }
  const QList<Row> &rows() const { return m_rows; }
  // The header's caption.
  QString HeaderText;

private:
  QList<Row> m_rows;
};
