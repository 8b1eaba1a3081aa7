// The about box ("AboutBox"): the program's name, its build stamp taken from the executable's
// time ("yymmdd.hh"), the program's version and a line of credit. Shown modally from Help.
#pragma once

#include <ctime>
#include <string>

#include "kit/Component.h"

// "yymmdd.hh" of a time in the local time zone (24-hour clock).
std::string VersionStamp(std::time_t time);

class TAboutBox : public TForm {
  Q_OBJECT

 public:
  explicit TAboutBox(QObject* owner = nullptr, QWidget* parent = nullptr);

  TLabel* Version() const { return version_; }

 private:
  TLabel* version_ = nullptr;
};
