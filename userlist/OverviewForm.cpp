/*
 * Shows a class overview as a sortable table and exports it as CSV. SetOverview keeps the data and
 * has Fill rebuild the whole table from it. The export is made from the kept data and not from the
 * table, so neither the user's sorting nor the local decimal separator reaches the file.
 */
#include "userlist/OverviewForm.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "kit/MessageBoxes.h"
#include "kit/WindowPlacement.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/QuotedName.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"

namespace {

// A cell that sorts by number where it holds one; an empty cell sorts before every number.
class TOverviewItem : public QTableWidgetItem {
 public:
  TOverviewItem(const QString& text, bool numeric, double key)
      : QTableWidgetItem(text), numeric_(numeric), key_(key) {
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (numeric) setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // Two numeric cells compare by key, so 9 sorts before 10 although their texts would sort the
  // other way; other pairs compare by text in the order of the user's locale.
  bool operator<(const QTableWidgetItem& other) const override {
    const auto* item = dynamic_cast<const TOverviewItem*>(&other);
    if (!item) return QTableWidgetItem::operator<(other);
    if (numeric_ && item->numeric_) return key_ < item->key_;
    return text().localeAwareCompare(item->text()) < 0;
  }

 private:
  // Also true for an empty cell of a number column, which then sorts by its key, kNothing.
  bool numeric_;
  double key_;
};

// Minus infinity lies below every finite number, so an unclaimed cell stays apart from one claimed
// for 0 points.
constexpr double kNothing = -HUGE_VAL;

// In the window numbers use the user's decimal separator; the CSV keeps ".".
QString LocalNumber(double value) {
  return ToQ(ReplaceAll(FormatNumber(-1, value), ".", DecimalSeparator()));
}

// The caller hands the new item to the table with setItem, and the table then owns it.
QTableWidgetItem* NumberItem(bool present, double value) {
  return new TOverviewItem(present ? LocalNumber(value) : QString(), true, present ? value : kNothing);
}

QTableWidgetItem* TextItem(const std::string& text) {
  return new TOverviewItem(ToQ(text), false, 0);
}

}  // namespace

TFormOverview::TFormOverview(QWidget* parent) : TForm(parent, parent) {
  setObjectName("FormOverview");
  setWindowTitle(tr("Overview"));
  // Closing this window, even as the last one open, does not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(600, 400);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 3, 3, 3);
  table_ = new QTableWidget(this);
  table_->setObjectName("TableOverview");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  column->addWidget(table_, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  buttonExport_ = new TButton(this, this);
  buttonExport_->setObjectName("ButtonExport");
  buttonExport_->setText(tr("Export CSV..."));
  buttonExport_->setAutoDefault(false);
  connect(buttonExport_, &TButton::Clicked, this, &TFormOverview::ChooseExportFile);
  row->addWidget(buttonExport_);
  column->addLayout(row);

  savePos_ = new TSavePos(this);
  SetName(savePos_, "SavePos1");
  EndCreate();
}

// An empty csvPath keeps the path proposed so far.
void TFormOverview::SetOverview(TClassOverview overview, const std::string& csvPath) {
  overview_ = std::move(overview);
  if (!csvPath.empty()) csvPath_ = csvPath;
  Fill();
}

void TFormOverview::Fill() {
  const int tasks = static_cast<int>(overview_.tasks.size());
  // Sorting must be off while the cells are set: otherwise a row could move as soon as its cell in
  // the sorted column is filled, and its remaining cells would land in another student's row.
  table_->setSortingEnabled(false);
  table_->clear();
  // With 4 tasks, the leading columns are 0 to 2, the tasks 3 to 6, the total 7 and the note 8.
  // The headings below must follow the same layout, or they would stand over the wrong cells.
  table_->setColumnCount(kLeadColumns + tasks + kTrailColumns);
  table_->setRowCount(static_cast<int>(overview_.rows.size()));
  QStringList headers{tr("Number"), tr("Name"), tr("Folder")};
  for (int t = 0; t < tasks; ++t) {
    const int count = overview_.claimers[static_cast<size_t>(t)];
    headers << tr("%1\n%2 claimed").arg(ToQ(overview_.tasks[static_cast<size_t>(t)])).arg(count);
  }
  headers << tr("Total") << tr("Note");
  table_->setHorizontalHeaderLabels(headers);
  for (int r = 0; r < table_->rowCount(); ++r) {
    const TOverviewRow& row = overview_.rows[static_cast<size_t>(r)];
    table_->setItem(r, 0, NumberItem(true, row.user.Number));
    table_->setItem(r, 1, TextItem(FullName(row.user)));
    table_->setItem(r, 2, TextItem(row.user.Dir));
    for (int t = 0; t < tasks; ++t) {
      const TOverviewCell& cell = row.cells[static_cast<size_t>(t)];
      table_->setItem(r, kLeadColumns + t, NumberItem(cell.claimed, cell.points));
    }
    table_->setItem(r, kLeadColumns + tasks, NumberItem(row.read, row.total));
    table_->setItem(r, kLeadColumns + tasks + 1, TextItem(RowNote(row)));
  }
  // In the students' order until the user clicks a column.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Turning sorting on sorts at once by the column of the sort indicator, so the indicator has to
  // be cleared before this.
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  // The first time it opens, and no size is stored, the window is as wide as its columns,
  // as far as the screen allows.
  if (!testAttribute(Qt::WA_WState_ExplicitShowHide) && !savePos_->SizeStored()) {
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    int wanted = table_->horizontalHeader()->length() + 2 * table_->frameWidth() + margins +
                 table_->verticalScrollBar()->sizeHint().width();
    // At most nine tenths of the available width: 1728 on a screen with 1920.
    if (const QScreen* shown = screen())
      wanted = std::min(wanted, shown->availableGeometry().width() * 9 / 10);
    // The window only grows here, and only in width; a narrow table leaves it as it is.
    if (wanted > width()) resize(wanted, height());
  }
}

bool TFormOverview::ExportCsv(const std::string& path) {
  // Cleared so that the message below cannot report an error left by some earlier call.
  errno = 0;
  if (WriteFileAtomic(path, OverviewCsv(overview_))) return true;
  MessageBoxes::Tell(this,
                     tr("Cannot write %1:\r\n%2").arg(ToQ(QuotedName(path)), ToQ(std::strerror(errno))));
  return false;
}

void TFormOverview::ChooseExportFile() {
  const QString chosen =
      MessageBoxes::SaveFileName(this, tr("Export CSV"), ToQ(FolderPart(csvPath_)),
                                 ToQ(FileNamePart(csvPath_)), tr("CSV files (*.csv)"), "csv");
  // An empty name means that no file was chosen. The result of ExportCsv can be dropped, as it has
  // already told the user of a failure; csvPath_ stays, so the next export proposes the same file
  // again.
  if (!chosen.isEmpty()) ExportCsv(ToStd(chosen));
}
