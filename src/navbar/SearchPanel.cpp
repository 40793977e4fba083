/*
 * Runs the search under a favorites or history tree and lists what it finds. Favorites are
 * searched all at once. History streams from a HistorySearch through a zero-interval timer: a
 * first small batch, then larger ones until the statement ends. A clicked row goes through the
 * same open rules as the menus, using the Shift state of the click. Context members that the
 * caller left empty are filled with defaults in the constructor.
 */
#include "navbar/SearchPanel.h"

#include "folders/FavoriteOpenRules.h"
#include "folders/FolderPaths.h"
#include "folders/HistoryStore.h"
#include "folders/ShellOpen.h"
#include "i18n/Messages.h"
#include "navbar/FavoritesSearch.h"
#include "navbar/HistorySearch.h"
#include "navbar/OpenPicked.h"
#include "navbar/SearchResultModel.h"
#include "navbar/SearchTerms.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/AvailableOffline.h"

#include <QAction>
#include <QCheckBox>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The first rows of a history search come at once; the rest follow in
// larger batches between the window's other work.
constexpr int kFirstBatch = 200;
// Example: a history search with 5000 matches shows 200 rows at once, then 2000, 2000 and 800 on
// later timer turns.
constexpr int kLaterBatch = 2000;

// The small icon of a file type by its extension; empty for a type the
// desktop does not know.
QIcon iconOfExtension(const QString &ext) {
  // Null icons are cached too, so an unknown extension is looked up only once.
  static QHash<QString, QIcon> cache;
  const auto it = cache.constFind(ext);
  if (it != cache.constEnd())
    return *it;
  QIcon icon;
  if (ext == QLatin1String(".url") || ext == QLatin1String(".htm")) {
    icon = QIcon::fromTheme(QStringLiteral("text-html"),
                            QFileIconProvider().icon(QFileIconProvider::File));
  } else {
    // The dummy name "x" + ext (".pdf" gives "x.pdf") lets MatchExtension judge by the extension
    // alone. A default MIME type means unknown and leaves the icon null.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(u'x' + ext, QMimeDatabase::MatchExtension);
    if (!type.isDefault())
      icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  }
  cache.insert(ext, icon);
  return icon;
}

QIcon historyIcon(const QString &url) {
  const QString ext = SearchTerms::HistoryIconExtension(url);
  const QIcon page = iconOfExtension(QStringLiteral(".htm"));
  // "htm" anywhere in the extension covers .htm, .html and .shtml with the page icon.
  if (ext.contains(QLatin1String("htm")))
    return page;
  const QIcon own = iconOfExtension(ext);
  // A type no program claims gets the page's icon, not the generic one.
  return own.isNull() ? page : own;
}

// Rows whose address cannot be shown offline are drawn grey.
class OfflineGreyDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected rows keep the selection's colors. Only unselected rows turn grey, tested against
    // the address in Qt::UserRole.
    if (option->state & QStyle::State_Selected)
      return;
    if (!IsAvailableOffline(index.data(Qt::UserRole).toString()))
      option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Dark));
  }
};
} // namespace

SearchPanel::SearchPanel(Kind kind, Context context, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_ctx(std::move(context)) {
  const bool fav = kind == Favorites;
  setObjectName(fav ? QStringLiteral("pnlFavSearch") : QStringLiteral("pnlHisSearch"));
  // The Shift state of the click itself, which a queued or synthetic click
  // carries even when the keyboard is not asked.
  if (!m_ctx.shiftDown)
    m_ctx.shiftDown = [this] {
      // The Shift recorded from the click on the list, or the keyboard's live state for opens with
      // no recorded click.
      return m_clickModifiers.testFlag(Qt::ShiftModifier) ||
             QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    };
  if (!m_ctx.shellOpen)
    m_ctx.shellOpen = ShellOpen;
  if (!m_ctx.confirmOpenAll)
    m_ctx.confirmOpenAll = [this](int count) {
      // The message's "%s" is replaced by the number of addresses to open. Only Yes confirms.
      return QMessageBox::question(this, QStringLiteral("Kovra Browser"),
                                   Messages::text("COV_TooManyURLs")
                                       .replace(QLatin1String("%s"), QString::number(count)),
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };

  m_label = new QLabel(QStringLiteral("Search:"), this);
  m_label->setObjectName(fav ? QStringLiteral("lblFavSearchText")
                             : QStringLiteral("lblHisSearchText"));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(fav ? QStringLiteral("edtFavSearchText")
                            : QStringLiteral("edtHisSearchText"));
  m_inUrl = new QCheckBox(QStringLiteral("Also search In URL"), this);
  m_inUrl->setObjectName(fav ? QStringLiteral("cbFavSearchInUrl")
                             : QStringLiteral("cbHisSearchInUrl"));
  // Address matching starts on, for favorites and history alike.
  m_inUrl->setChecked(true);

  m_model = new SearchResultModel(this);
  m_model->HeaderText = Messages::text("NAV_SearchResult");
  m_list = new QTreeView(this);
  m_list->setObjectName(fav ? QStringLiteral("lvFavSearch") : QStringLiteral("lvHisSearch"));
  m_list->setModel(m_model);
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setMouseTracking(true);
  m_list->viewport()->setCursor(Qt::PointingHandCursor);
  m_list->header()->setStretchLastSection(true);
  m_list->setItemDelegate(new OfflineGreyDelegate(m_list));
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter on the viewport records each click's modifiers before the view's own clicked signal
  // runs.
  m_list->viewport()->installEventFilter(this);

  auto *top = new QVBoxLayout;
  auto *line = new QHBoxLayout;
  line->addWidget(m_label);
  line->addWidget(m_edit, 1);
  top->addLayout(line);
  top->addWidget(m_inUrl);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(top);
  column->addWidget(m_list, 1);

  m_stream = new QTimer(this);
  // With a zero interval the timer fires whenever the event loop is free, so batches arrive
  // between the window's other work.
  m_stream->setInterval(0);
  connect(m_stream, &QTimer::timeout, this, &SearchPanel::streamHistory);

  buildMenu(fav ? QStringLiteral("pmiFavroiteSearch_") : QStringLiteral("pmiHistorySearch_"));

  connect(m_edit, &QLineEdit::returnPressed, this, &SearchPanel::Search);
  connect(m_inUrl, &QCheckBox::clicked, this, [this] {
    if (m_edit->isVisible())
      m_edit->setFocus();
  });
  connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex &i) {
    OpenRow(i.row());
    // The recorded modifiers are cleared after the open, so a later open with no click doesn't
    // reuse a stale Shift.
    m_clickModifiers = Qt::NoModifier;
  });
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &i) {
            // The current row's address goes to the status line as the keyboard moves through the
            // list.
            if (i.isValid() && m_ctx.status)
              m_ctx.status(i.data(Qt::UserRole).toString());
          });
  connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
    updateMenu();
    m_menu->popup(m_list->viewport()->mapToGlobal(at));
  });
}

SearchPanel::~SearchPanel() = default;

bool SearchPanel::eventFilter(QObject *watched, QEvent *event) {
  // Both press and release are recorded, because the clicked signal follows the release. The base
  // call leaves the event to the view.
  if (watched == m_list->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
    m_clickModifiers = static_cast<QMouseEvent *>(event)->modifiers();
  return QWidget::eventFilter(watched, event);
}

bool SearchPanel::searching() const {
  // True only while history rows are still streaming. A favorites search finishes within Search.
  return m_stream->isActive();
}

void SearchPanel::Search() {
  const QString text = m_edit->text();
  // Empty text leaves the last results in place.
  if (text.isEmpty())
    return;
  // The old stream stops before the list is cleared, so no batch from the last search lands in the
  // new list. m_found at 0 also makes the next batch the small first one.
  stopStream();
  m_model->clear();
  m_found = 0;
  const QStringList terms = SearchTerms::Parse(text);
  if (m_kind == Favorites)
    searchFavorites(terms, m_inUrl->isChecked());
  else
    searchHistory(terms, m_inUrl->isChecked());
}

void SearchPanel::searchFavorites(const QStringList &terms, bool inUrl) {
  // A context function can give another folder; otherwise the profile's favorites folder is used.
  const QString folder = m_ctx.favoritesFolder ? m_ctx.favoritesFolder() : GetFavoritesPath();
  QList<SearchResultModel::Row> rows;
  for (const FavoritesSearch::Hit &hit : FavoritesSearch::Find(folder, terms, inUrl)) {
    const qsizetype dot = hit.path.lastIndexOf(u'.');
    const qsizetype slash = hit.path.lastIndexOf(u'/');
    // The extension counts only after the last slash: "/a.b/c" has none, and "/f/x.URL" gives
    // ".url".
    const QString ext = dot > slash ? hit.path.mid(dot).toLower() : QString();
    rows.append({hit.title, hit.url, iconOfExtension(ext), false, hit.path});
  }
  m_found = int(rows.size());
  m_model->add(std::move(rows));
  finishSearch();
}

void SearchPanel::searchHistory(const QStringList &terms, bool inUrl) {
  if (!m_ctx.history) {
    // With no history store the search ends at once and shows the no-result row.
    finishSearch();
    return;
  }
  // Visits still on their way to the file are found too.
  m_ctx.history->flush();
  if (!m_history)
    m_history = std::make_unique<HistorySearch>(m_ctx.history->path());
  if (!m_history->start(terms, inUrl)) {
    finishSearch();
    return;
  }
  streamHistory();
}

void SearchPanel::streamHistory() {
  // m_found is 0 only before the first rows arrive, which selects the first batch size. A first
  // batch that is empty asks for the small size again.
  const QList<HistorySearch::Row> batch = m_history->next(m_found ? kLaterBatch : kFirstBatch);
  QList<SearchResultModel::Row> rows;
  rows.reserve(batch.size());
  for (const HistorySearch::Row &r : batch)
    rows.append({r.title.isEmpty() ? r.url : r.title, r.url, historyIcon(r.url), false, {}});
  m_found += int(rows.size());
  m_model->add(std::move(rows));
  // The timer keeps calling this until the statement is finished. Only then does the search end
  // and get its no-result check.
  if (m_history->atEnd()) {
    m_stream->stop();
    finishSearch();
  } else if (!m_stream->isActive()) {
    m_stream->start();
  }
}

void SearchPanel::stopStream() {
  m_stream->stop();
  if (m_history)
    m_history->stop();
}

void SearchPanel::finishSearch() {
  // The no-result row is added only when nothing was found at all, across every batch.
  if (m_found == 0)
    m_model->addNoResult(Messages::text("COV_SearchNoResult"));
  // All of the text is selected so that typing starts a new query over it.
  m_edit->selectAll();
}

int SearchPanel::selectedRow() const {
  const QModelIndexList rows = m_list->selectionModel()->selectedRows();
  // Only the first selected row counts; -1 means no selection.
  return rows.isEmpty() ? -1 : rows.first().row();
}

void SearchPanel::OpenRow(int row) {
  if (row < 0 || row >= m_model->rowCount())
    return;
  const SearchResultModel::Row &found = m_model->row(row);
  // A row with no address, or a context without tabs or options, opens nothing.
  if (found.url.isEmpty() || !m_ctx.tabs || !m_ctx.options)
    return;
  // What was found opens as it does when picked from the menus.
  const bool shift = m_ctx.shiftDown();
  // A favorite is decided from its file read again from disk. A history row is decided from its
  // address alone, each with its own new-tab setting.
  const OpenDecision decision =
      m_kind == Favorites
          ? DecideFavoriteOpen(ReadFavoriteFile(found.path), m_ctx.options->NewTab_FavSearch, shift)
          : DecideHistoryOpen(found.url, m_ctx.options->NewTab_HisSearch, shift);
  OpenPicked(*m_ctx.tabs, *m_ctx.options, decision, m_ctx.shellOpen);
}
