// The overview window ("Overview"): who of the user list's students claimed what, one row per
// student and one column per task, sortable by any column, and its export as CSV.
#pragma once

#include <QTableWidget>
#include <string>

#include "kit/Component.h"
#include "userlist/ClassOverview.h"

class TSavePos;

class TFormOverview : public TForm {
  Q_OBJECT

 public:
  explicit TFormOverview(QWidget* parent = nullptr);

  // Shows overview; an export is offered as csvPath first.
  void SetOverview(TClassOverview overview, const std::string& csvPath);
  const TClassOverview& Overview() const { return overview_; }
  // Writes the CSV to path atomically; false, with the reason told, when it cannot.
  bool ExportCsv(const std::string& path);
  // "Export CSV...": asks for the file and writes it.
  void ChooseExportFile();

  QTableWidget* TableOverview() const { return table_; }
  TButton* ButtonExport() const { return buttonExport_; }

  // The columns before the tasks and after them.
  static constexpr int kLeadColumns = 3;
  static constexpr int kTrailColumns = 2;

 private:
  void Fill();

  QTableWidget* table_ = nullptr;
  TButton* buttonExport_ = nullptr;
  TSavePos* savePos_ = nullptr;
  // Where an export is offered first.
  std::string csvPath_;
  TClassOverview overview_;
};
