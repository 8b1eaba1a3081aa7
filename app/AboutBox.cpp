// The about box.
#include "app/AboutBox.h"

#include <sys/stat.h>

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "platform/ProgramFile.h"

#ifndef PLOVANE_VERSION
#define PLOVANE_VERSION "unknown"
#endif

std::string VersionStamp(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[16];
  std::strftime(text, sizeof text, "%y%m%d.%H", &local);
  return text;
}

TAboutBox::TAboutBox(QObject* owner, QWidget* parent) : TForm(owner, parent) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(298, 209);

  auto* layout = new QVBoxLayout(this);
  auto* panel = new TPanel(this, this);
  panel->setObjectName("Panel1");
  panel->SetBevelOuter(false);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(panel, 1);
  auto* inner = new QVBoxLayout(panel);
  auto* top = new QHBoxLayout;
  auto* icon = new TLabel(this, panel);
  icon->setObjectName("ProgramIcon");
  icon->setPixmap(QIcon::fromTheme("plovane", QIcon::fromTheme("text-x-generic")).pixmap(32, 32));
  top->addWidget(icon);
  auto* product = new TLabel(this, panel);
  product->setObjectName("ProductName");
  product->setText("Plovane");
  top->addWidget(product, 1);
  inner->addLayout(top);

  // The build stamp of the executable, and the release it belongs to.
  std::string stamp;
  struct stat info {};
  if (::stat(ProgramFile().c_str(), &info) == 0) stamp = VersionStamp(info.st_mtime);
  version_ = new TLabel(this, panel);
  version_->setObjectName("Version");
  version_->setText(QString::fromStdString(stamp + " (version " PLOVANE_VERSION ")"));
  inner->addWidget(version_);
  auto* copyright = new TLabel(this, panel);
  copyright->setObjectName("Copyright");
  copyright->setText("Free software under the GNU GPL, version 3 or later");
  copyright->setWordWrap(true);
  inner->addWidget(copyright);
  auto* comments = new TLabel(this, panel);
  comments->setObjectName("Comments");
  comments->setText("Program to help coping demos to WWW");
  comments->setWordWrap(true);
  inner->addWidget(comments);

  auto* ok = new TButton(this, this);
  ok->setObjectName("OKButton");
  ok->setText("OK");
  ok->SetModalResult(1);
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  EndCreate();
}
