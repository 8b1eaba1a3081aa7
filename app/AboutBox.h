// The about box ("AboutBox"): the program's icon and name, its version with the build stamp
// taken from the executable's time ("Version 0.2.0 (build 270103.16)"), the licence and a line
// of credit. Shown modally from Help.
#pragma once

#include <ctime>
#include <string>

#include "kit/Component.h"

// "yymmdd.hh" of a time in the local time zone (24-hour clock).
std::string VersionStamp(std::time_t time);

// "Version VERSION (build STAMP)"; "Version VERSION" without a stamp.
std::string VersionLine(const std::string& version, const std::string& stamp);

class TAboutBox : public TForm {
  Q_OBJECT

 public:
  explicit TAboutBox(QObject* owner = nullptr, QWidget* parent = nullptr);

  TLabel* Version() const { return version_; }

 private:
  TLabel* version_ = nullptr;
};
