// The about box.
#include "app/AboutBox.h"

#include <sys/stat.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/AppStyle.h"
#include "platform/ProgramFile.h"
#include "platform/Translation.h"

#ifndef PLOVANE_VERSION
// Used when the build defines no version; the label then reads "Version unknown", followed by the
// build stamp if there is one.
#define PLOVANE_VERSION "unknown"
#endif

// The caller's time is converted into a local struct with localtime_r, so no static buffer shared
// with other code is involved.
std::string VersionStamp(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // The pattern gives nine characters, as in "270103.16", so 16 bytes hold the text and its
  // closing NUL.
  char text[16];
  std::strftime(text, sizeof text, "%y%m%d.%H", &local);
  return text;
}

std::string VersionLine(const std::string& version, const std::string& stamp) {
  // Each form is translated as a whole sentence, so a translation may place the build stamp where
  // its grammar wants it.
  if (stamp.empty()) return FillIn(Translation::translate("TAboutBox", "Version %1"), {version});
  return FillIn(Translation::translate("TAboutBox", "Version %1 (build %2)"), {version, stamp});
}

TAboutBox::TAboutBox(QObject* owner, QWidget* parent) : TForm(owner, parent) {
  setObjectName("AboutBox");
  setWindowTitle(tr("About"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(298, 209);

  auto* layout = new QVBoxLayout(this);
  auto* panel = new TPanel(this, this);
  panel->setObjectName("Panel1");
  panel->SetBevelOuter(false);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(panel, 1);
  auto* inner = new QHBoxLayout(panel);
  inner->setContentsMargins(12, 12, 12, 12);
  inner->setSpacing(12);
  auto* icon = new TLabel(this, panel);
  icon->setObjectName("ProgramIcon");
  icon->setPixmap(ProgramIcon().pixmap(QSize(48, 48)));
  inner->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  inner->addLayout(texts, 1);

  auto* product = new TLabel(this, panel);
  product->setObjectName("ProductName");
  product->setText("Plovane");
  QFont large = product->font();
  // The size is relative to the label's own font: 10 points become 16.
  large.setPointSizeF(large.pointSizeF() * 1.6);
  large.setBold(true);
  product->setFont(large);
  texts->addWidget(product);

  // The build stamp of the executable, with the release it belongs to.
  std::string stamp;
  struct stat info {};
  // If the executable's data cannot be read, the stamp stays empty and VersionLine leaves out the
  // build part.
  if (::stat(ProgramFile().c_str(), &info) == 0) stamp = VersionStamp(info.st_mtime);
  version_ = new TLabel(this, panel);
  version_->setObjectName("Version");
  version_->setText(QString::fromStdString(VersionLine(PLOVANE_VERSION, stamp)));
  texts->addWidget(version_);
  auto* comments = new TLabel(this, panel);
  comments->setObjectName("Comments");
  comments->setText(tr("Program to help copy demos to the WWW"));
  comments->setWordWrap(true);
  texts->addWidget(comments);
  auto* copyright = new TLabel(this, panel);
  copyright->setObjectName("Copyright");
  copyright->setText(tr("Free software under the GNU GPL, version 3 or later"));
  copyright->setWordWrap(true);
  texts->addWidget(copyright);
  texts->addStretch(1);

  auto* ok = new TButton(this, this);
  ok->setObjectName("OKButton");
  ok->setText(tr("OK"));
  ok->SetModalResult(1);
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // The designed size holds the texts in the desktop's usual font; a larger font gets the
  // height that its wrapped lines need.
  ensurePolished();
  // The height is asked for only after polishing and layout, when the fonts that decide the line
  // wrapping are set. The width is kept: if the texts need 240 pixels, the box becomes 298 by 240,
  // and if they need less than 209 it keeps its size.
  layout->activate();
  if (const int needed = layout->totalHeightForWidth(width()); needed > height()) resize(width(), needed);
  EndCreate();
}
