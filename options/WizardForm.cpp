// The set-up wizard: its pages, the flow between them and the answers written into the options.
#include "options/WizardForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

#include "options/CommaText.h"
#include "settings/IniReadOrder.h"

namespace {

constexpr const char* kHomeHostDefault = "https://home.example.org";
const QColor kPageColour(255, 255, 128);
const QColor kButtonColour(239, 239, 239);

// Said on the page itself, in red below its controls, while "Seuraava" refuses to go on.
QLabel* ReasonLabel(QWidget* page, const char* name, const QString& text) {
  auto* label = new QLabel(text, page);
  label->setObjectName(name);
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, QColor(160, 0, 0));
  label->setPalette(red);
  label->setVisible(false);
  return label;
}

}  // namespace

// The result is still a template: its user placeholder stays in place until PrepareUrl passes it
// through ExpandMacros.
std::string HomePageExample() {
  return ReadIniString("M", "FormWizard-Params", "HomeHost", kHomeHostDefault) + "/~%USER%";
}

bool RunWizard(TFormOptions& options) {
  // Over the window that holds the options, as its own dialogs are.
  const auto wizard = std::make_unique<TFormWizard>(nullptr, options.parentWidget());
  wizard->SetOptions(&options);
  // A set-up that is cancelled leaves the options as they were before it began.
  const TFormOptions::TFieldValues before = options.FieldValues();
  wizard->InitFromOptions();
  if (wizard->ShowModal() == 1) return true;
  options.PutBack(before);
  switch (wizard->Stored()) {
    case TFormWizard::TStored::UserOptions:
      options.SaveUserOptions();
      break;
    case TFormWizard::TStored::AllSettings:
      options.SaveAllSettings();
      break;
    case TFormWizard::TStored::Nothing:
      break;
  }
  return false;
}

TFormWizard::TFormWizard(QObject* owner, QWidget* parent) : TForm(owner, parent) {
  setObjectName("FormWizard");
  setWindowTitle(tr("Plovane Velho"));
  // The pages are light yellow on any desktop: their texts and controls take the light
  // colours that go with it, dark text on light fields and buttons, on a dark desktop too.
  // The desktop's selection colours stay.
  const QPalette desktop = this->palette();
  QPalette palette(kButtonColour, kPageColour);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
      palette.setColor(group, role, desktop.color(group, role));
  setPalette(palette);
  setAutoFillBackground(true);
  QFont font = this->font();
  font.setPixelSize(19);
  setFont(font);
  resize(720, 440);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  pages_->tabBar()->hide();
  pages_->setDocumentMode(true);
  column->addWidget(pages_);

  // The page's own controls are owned by the form: their keys carry no frame's name.
  TFrameWizard* course = AddPage("TabSheetCourse", QT_TR_NOOP("Kurssi"), "FrameWizardCourse",
                                 QT_TR_NOOP("Tervetuloa käyttämään Plovane:tä.\n"
                                            "Plovane on tarkoitettu demojen ja harjoitustyön \n"
                                            "siirtämiseksi verkkoon.\n"
                                            "\n"
                                            "Valitse ensin opettajan kurssillesi antama tunnus."));
  editCourse_ = new TCtrlPanel(this, course->Page());
  courseCombo_ = new TComboBox(this, editCourse_);
  courseCombo_->setEditable(true);
  courseCombo_->setInsertPolicy(QComboBox::NoInsert);
  SetName(editCourse_, "EditCourse");
  editCourse_->SetCaption(tr("Kurssi"));
  editCourse_->SetLabelWidth(100);
  course->ButtonPrev()->setEnabled(false);

  AddPage("TabSheetType", QT_TR_NOOP("Tyyppi"), "FrameWizardTyyppi",
          QT_TR_NOOP("Ensin pitää valita minkälaisesta työstä on kyse."));
  rgTyyppi_ = new QGroupBox(tr("Valitse työn tyyppi"), Page("TabSheetType"));
  rgTyyppi_->setObjectName("RGTyyppi");
  tyyppiButtons_ = new QButtonGroup(rgTyyppi_);
  auto* group = new QVBoxLayout(rgTyyppi_);
  for (size_t i = 0; i < MeetingTypeEntries().size(); ++i) {
    auto* button = new QRadioButton(ToQ(MeetingTypeEntries()[i]), rgTyyppi_);
    tyyppiButtons_->addButton(button, static_cast<int>(i));
    group->addWidget(button);
  }
  labelTyyppiReason_ =
      ReasonLabel(Page("TabSheetType"), "LabelTyyppiReason", tr("Valitse ensin jokin työn tyyppi."));

  AddPage("TabSheetNr", QT_TR_NOOP("Demo"), "FrameWizardNr", QT_TR_NOOP("Sitten valitse monesko kerta."));
  labelNr_ = new QLabel(tr("Monesko tehtäväkerta"), Page("TabSheetNr"));
  labelNr_->setObjectName("LabelNr");
  cbNr_ = new TComboBox(this, Page("TabSheetNr"));
  cbNr_->setObjectName("CBNr");
  for (int i = 1; i <= 15; ++i) cbNr_->addItem(QString::number(i));
  cbNr_->setCurrentIndex(-1);
  cbNr_->installEventFilter(this);
  labelNr_->setBuddy(cbNr_);

  AddPage("TabSheetFTP", QT_TR_NOOP("FTP"), "FrameWizardFTP",
          QT_TR_NOOP("Siirto voidaan tehdä joko kopioimalla tai FTP:llä.\n"
                     "\n"
                     "Kopiointi toimii Lumeran koneisiin (suositus).\n"
                     "FTP-siirtoa tarvitaan muihin koneisiin."));
  cbFtp_ = new TCheckBoxIni(this, Page("TabSheetFTP"));
  SetName(cbFtp_, "CBFtp");
  cbFtp_->setText(tr("Käytätkö FTP-siirtoa (muista, harvinainen!)"));
  cbFtp_->Ini()->SetIniName("-");

  AddPage("TabSheetPasswd", QT_TR_NOOP("Salasana"), "FrameWizardPassWd",
          QT_TR_NOOP("Siirron kohdepaikan hakemisto kannattaa piilottaa muilta.  \n"
                     "Keksi hyvä \"leikkisalasana\", jota kaverisi eivät ihan heti arvaa.\n"
                     "Salasanaan vain niitä merkkejä, jotka kelpaavat tiedoston nimeen.\n"
                     "Älä laita sellaista salasanaa, jota käytät oikeana salasanana,\n"
                     "sillä tämän salasanan turvallisuus ei ole 100%."));
  editPanelPasswd_ = new TEditPanel(this, Page("TabSheetPasswd"));
  new TEdit(this, editPanelPasswd_);
  SetName(editPanelPasswd_, "EditPanelPasswd");
  editPanelPasswd_->SetCaption(tr("Salasana"));
  editPanelPasswd_->SetLabelWidth(150);
  editPanelPasswd_->Ini()->SetIniName("-");
  editPanelPasswd_->Ini()->SetIniSection("-");
  // An empty name would leave the hand-in in the course's own folder, where anyone finds it.
  labelPasswdReason_ = ReasonLabel(Page("TabSheetPasswd"), "LabelPasswdReason",
                                   tr("Salasana ei voi olla tyhjä, sillä se on piilotetun hakemiston nimi."));

  AddPage("TabSheetURL", QT_TR_NOOP("URL"), "FrameWizardUrl",
          QT_TR_NOOP("Koska käytät FTP-siirtoa, sinun pitää kirjoittaa tarkkaan se kone ja \n"
                     "URL joka on kotisivujesi juurihakemisto. Esimerkiksi:\n"
                     "\n"
                     "\n"));
  editPanelURL_ = new TEditPanel(this, Page("TabSheetURL"));
  new TEdit(this, editPanelURL_);
  SetName(editPanelURL_, "EditPanelURL");
  editPanelURL_->SetCaption(tr("Kotisivujesi juuri"));
  editPanelURL_->SetLabelWidth(150);
  editPanelURL_->Ini()->SetAutoSave(true);

  TFrameWizard* vorna =
      AddPage("TabSheetVorna", QT_TR_NOOP("Vorna"), "FrameWizardVornaan",
              QT_TR_NOOP("Olet valmis aloittamaan Plovane:n käytön.  \n"
                         "Lue seuraava huolella ja paina sitten OK.\n"
                         "OK:n painamisen jälkeen raahaa tehtäviä files.txt-alueelle vaikkapa  \n"
                         "tiedostonhallinnasta. Merkitse kustakin tehtävästä tehtävän numero ja \n"
                         "pistemäärä, paljonko tehtävästä ansaitset.\n"
                         "\n"
                         "Muista kirjoittaa Vornan kohtaan Plovane seuraava teksti.  \n"
                         "Voit kopioida sen klikkaamalla leikepöydälle ja liimata \n"
                         "sitten Vornassa Plovane-ruutuun.\n"));
  memoVorna_ = new QPlainTextEdit(Page("TabSheetVorna"));
  SetOwner(memoVorna_, this);
  memoVorna_->setObjectName("MemoVorna");
  memoVorna_->setReadOnly(true);
  memoVorna_->setFrameShape(QFrame::NoFrame);
  memoVorna_->setFixedHeight(30);
  memoVorna_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette cyan = memoVorna_->palette();
  cyan.setColor(QPalette::Base, QColor(128, 255, 255));
  cyan.setColor(QPalette::Text, Qt::black);
  memoVorna_->setPalette(cyan);
  memoVorna_->viewport()->installEventFilter(this);
  // Reached by Tab too, where Ctrl+C copies the whole text as a click does.
  memoVorna_->setFocusPolicy(Qt::StrongFocus);
  memoVorna_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memoVorna_->installEventFilter(this);
  vorna->ButtonNext()->setText(tr("OK"));
  vorna->ButtonNext()->SetModalResult(1);

  TFrameWizard* ht = AddPage("TabSheetHT", QT_TR_NOOP("HT"), "FrameWizardHT",
                             QT_TR_NOOP("Olet valmis aloittamaan Plovane:n käytön. Raahaa \n"
                                        "harjoitustyöhön kuuluvia tehtäviä seuraavana tulevalle alueelle \n"
                                        "vaikkapa tiedostonhallinnasta.  "));
  ht->ButtonNext()->setText(tr("OK"));
  ht->ButtonNext()->SetModalResult(1);

  cbDiffEmail_ = new TCheckBoxIni(this, this);
  SetName(cbDiffEmail_, "CBDiffEmail");
  cbDiffEmail_->setText(tr("Minun sähköpostiosoite on eri muotoa"));
  cbDiffEmail_->setChecked(true);
  cbDiffEmail_->hide();

  savePos1_ = new TSavePos(this);
  SetName(savePos1_, "SavePos1");

  FormCreate();
  EndCreate();

  // The stored course of the wizard is only read, and the options' course replaces it.
  connect(courseCombo_, &QComboBox::currentTextChanged, this, [this] { EditPanelCourseEditChange(); });
  connect(editPanelPasswd_->Edit(), &QLineEdit::textChanged, this, [this] { EditPanelPasswdEditChange(); });
  // Seen before the list's own filter, which takes Enter there as a choice.
  cbNr_->view()->installEventFilter(this);
  // A click only chooses; a double click, Enter or "Seuraava" moves on.
  connect(tyyppiButtons_, &QButtonGroup::idClicked, this, [this] { labelTyyppiReason_->hide(); });
  connect(cbNr_, &QComboBox::activated, this, [this] {
    if (std::exchange(nrChosenByEnter_, false)) ApplyNr();
  });
}

TFormWizard::~TFormWizard() = default;

TFrameWizard* TFormWizard::AddPage(const char* pageName, const char* caption, const char* frameName,
                                   const char* text) {
  auto* page = new QWidget;
  page->setObjectName(pageName);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  pages_->addTab(page, tr(caption));
  auto* frame = new TFrameWizard(this, page);
  SetName(frame, frameName);
  // The text is translated whole, as one text of lines, and shown line by line.
  std::vector<std::string> lines;
  for (const QString& line : tr(text).split('\n')) lines.push_back(ToStd(line));
  frame->SetLines(lines);
  layout->addWidget(frame);
  return frame;
}

// Gives every frame the history and moves each page's own controls into its frame.
void TFormWizard::FormCreate() {
  stack_ = std::make_unique<TWizardStack>();
  for (int i = 0; i < pages_->count(); ++i) {
    QWidget* page = pages_->widget(i);
    TFrameWizard* frame = Frame(page);
    frame->SetStack(stack_.get());
    for (QObject* child : page->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w == frame) continue;
      frame->AddExtra(w);
      w->installEventFilter(this);
      for (QWidget* inner : w->findChildren<QWidget*>()) inner->installEventFilter(this);
    }
  }
  Frame(Page("TabSheetCourse"))->OnNext = [this] {
    // Another course brings its own stored answers, which the later pages now show.
    if (options_ && PanelText(options_->EditCourse()) != pagesCourse_) TakePageAnswers();
    Go("TabSheetType");
  };
  Frame(Page("TabSheetType"))->OnNext = [this] { ApplyType(); };
  Frame(Page("TabSheetNr"))->OnNext = [this] { ApplyNr(); };
  Frame(Page("TabSheetFTP"))->OnNext = [this] { ApplyFtp(); };
  Frame(Page("TabSheetPasswd"))->OnNext = [this] {
    const bool refused = options_ && options_->IsNumbered() && PanelText(editPanelPasswd_).empty();
    labelPasswdReason_->setVisible(refused);
    if (refused) return editPanelPasswd_->Edit()->setFocus();
    if (!Ftp()) return FinishNumbered();
    PrepareUrl();
    Go("TabSheetURL");
  };
  Frame(Page("TabSheetURL"))->OnNext = [this] { IsHT() ? FinishHT() : FinishNumbered(); };
  // "OK" closes through its modal result.
  Frame(Page("TabSheetVorna"))->OnNext = nullptr;
  Frame(Page("TabSheetHT"))->OnNext = nullptr;
  Frame(Page("TabSheetHT"))->OnPrev = [this] { Go("TabSheetType"); };
}

// An unknown name gives null. Frame() accepts that, but many callers use the frame without a
// check, so the names given to AddPage and those used in the handlers must agree.
QWidget* TFormWizard::Page(const char* name) const {
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->widget(i)->objectName() == name) return pages_->widget(i);
  return nullptr;
}

TFrameWizard* TFormWizard::Frame(QWidget* page) const {
  return page ? page->findChild<TFrameWizard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TFormWizard::Go(const char* pageName) {
  ShowWizardPage(Page(pageName));
}

int TFormWizard::TyyppiIndex() const {
  return tyyppiButtons_->checkedId();
}

// An index without a button, such as -1 for a type that is not in the list, clears the selection.
void TFormWizard::SetTyyppiIndex(int index) {
  if (QAbstractButton* button = tyyppiButtons_->button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; none checked needs the group let go.
  tyyppiButtons_->setExclusive(false);
  for (QAbstractButton* button : tyyppiButtons_->buttons()) button->setChecked(false);
  tyyppiButtons_->setExclusive(true);
}

// The answer comes from the options and not from the radio buttons, so ApplyType has to store the
// type before it asks.
bool TFormWizard::IsHT() const {
  return options_ && options_->GetMeetingType() == "HT";
}

bool TFormWizard::Ftp() const {
  return cbFtp_->isChecked();
}

void TFormWizard::TakePageAnswers() {
  SetTyyppiIndex(options_->TypeIndex(options_->GetMeetingType()));
  // Halves to even, as the number page counts from 1.
  cbNr_->setCurrentIndex(static_cast<int>(std::nearbyint(options_->GetDemoNr())) - 1);
  cbFtp_->setChecked(PanelText(options_->EditMode()) == "f");
  SetPanelText(editPanelPasswd_, PanelText(options_->EditPasswd()));
  pagesCourse_ = PanelText(options_->EditCourse());
}

void TFormWizard::InitFromOptions() {
  if (!options_) return;
  TakePageAnswers();
  ShowWizardPage(Page("TabSheetCourse"));
  pageAfterNr_ = Page("TabSheetFTP");
  const QString course = ToQ(PanelText(options_->EditCourse()));
  {
    // Filling the list is no choice of a course.
    const QSignalBlocker blocker(courseCombo_);
    courseCombo_->clear();
    for (const std::string& entry : SplitCommaText(PanelText(options_->EditCourses())))
      courseCombo_->addItem(ToQ(entry));
  }
  courseCombo_->setCurrentText(course);
}

// ---- Page steps

void TFormWizard::ApplyType() {
  const int index = TyyppiIndex();
  labelTyyppiReason_->setVisible(index < 0);
  if (index < 0 || !options_) return;
  options_->SetMeetingType(MeetingTypeEntries()[static_cast<size_t>(index)]);
  if (!IsHT()) return Go("TabSheetNr");
  // The project work has the number 0, under which the course keeps its settings apart from
  // the demos': they are chosen now, so that the answers still to come go there, and the list
  // made after the wizard, whose title names no number, keeps them.
  const std::string subKey = GlobalReadOrder ? GlobalReadOrder->Vars().GetVar("%SUBKEY%") : "";
  options_->SetDemoNr(0);
  if (GlobalReadOrder && GlobalReadOrder->Vars().GetVar("%SUBKEY%") != subKey)
    cbFtp_->setChecked(PanelText(options_->EditMode()) == "f");
  Go("TabSheetFTP");
}

void TFormWizard::ApplyNr() {
  // Index 2, the entry "3", stores 3; with nothing selected, -1 + 1 stores 0.
  if (options_) options_->SetDemoNr(cbNr_->currentIndex() + 1);
  ShowWizardPage(pageAfterNr_);
}

void TFormWizard::ApplyFtp() {
  if (!options_) return;
  SetPanelText(options_->EditMode(), Ftp() ? "f" : "");
  if (!IsHT()) return Go("TabSheetPasswd");
  Go("TabSheetURL");
  PrepareUrl();
  if (Ftp()) return;
  // A copy of the project work goes to the course's folder: Test demo reads it back from the
  // address of that folder, which the "WWW-url" gives without a hidden folder.
  if (cbDiffEmail_->isChecked()) SetPanelText(options_->EditPlovane(), options_->GetWwwUrl());
  Go("TabSheetHT");
}

void TFormWizard::PrepareUrl() {
  // The example is expanded at each call, so it shows the values the options hold at that moment.
  if (options_) Frame(Page("TabSheetURL"))->SetLine(4, options_->ExpandMacros(HomePageExample()));
}

void TFormWizard::SetVornaLine(const std::string& text) {
  // Splitting an empty text still gives one empty element, so lines[0] exists on the first call
  // too.
  QStringList lines = memoVorna_->toPlainText().split('\n');
  lines[0] = ToQ(text);
  memoVorna_->setPlainText(lines.join('\n'));
}

std::string TFormWizard::FtpPlovane() const {
  return options_->HomePageAddress(PanelText(editPanelURL_));
}

void TFormWizard::FinishNumbered() {
  if (!options_) return;
  SetPanelText(options_->EditPasswd(), PanelText(editPanelPasswd_));
  SetPanelText(options_->EditPlovane(), Ftp() ? FtpPlovane() : PanelText(editPanelPasswd_));
  SetVornaLine(PanelText(options_->EditPasswd()));
  if (cbDiffEmail_->isChecked()) {
    if (!Ftp()) SetPanelText(options_->EditPlovane(), options_->GetWwwUrl());
    SetVornaLine(PanelText(options_->EditPlovane()));
  }
  if (Ftp()) SetVornaLine(PanelText(options_->EditPlovane()));
  options_->SaveUserOptions();
  if (stored_ == TStored::Nothing) stored_ = TStored::UserOptions;
  Go("TabSheetVorna");
}

void TFormWizard::FinishHT() {
  if (!options_) return;
  if (Ftp()) SetPanelText(options_->EditPlovane(), FtpPlovane());
  options_->SaveAllSettings();
  stored_ = TStored::AllSettings;
  Go("TabSheetHT");
}

// ---- Field events

void TFormWizard::EditPanelPasswdEditChange() {
  QLineEdit* edit = editPanelPasswd_->Edit();
  const QString text = edit->text();
  QString kept;
  int caret = edit->cursorPosition();
  const int before = caret;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() < 128 && std::strchr(kPasswdCharacters, c.toLatin1()) && c.unicode() != 0)
      kept += c;
    else if (i < before)
      --caret;  // the caret stays after the same kept character
  }
  if (kept != text) {
    edit->setText(kept);
    edit->setCursorPosition(std::min(caret, static_cast<int>(kept.size())));
  }
  if (options_) SetPanelText(options_->EditPasswd(), ToStd(edit->text()));
  if (!edit->text().isEmpty()) labelPasswdReason_->hide();
}

void TFormWizard::EditPanelCourseEditChange() {
  if (options_) SetPanelText(options_->EditCourse(), ToStd(courseCombo_->currentText()));
}

void TFormWizard::MemoVornaClick() {
  // The whole text is copied, whatever part is selected.
  QApplication::clipboard()->setText(memoVorna_->toPlainText());
}

void TFormWizard::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (TFrameWizard* frame = CurrentFrame()) frame->FocusFirst();
}

bool TFormWizard::PressNextOnEnter(const QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad flag is masked out so that Enter on the number pad counts, while Shift, Ctrl or Alt
  // with Enter does not.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  TFrameWizard* frame = CurrentFrame();
  // A focused push button keeps Enter for itself, so "Enter" on a back button does not go forward.
  if (!enter || !plain || !frame || qobject_cast<QPushButton*>(focusWidget())) return false;
  // A disabled button is not clicked, but the key still counts as used.
  if (frame->ButtonNext()->isEnabled()) frame->ButtonNext()->click();
  return true;
}

void TFormWizard::keyPressEvent(QKeyEvent* event) {
  // This catches Enter when no watched control has taken it first.
  if (!PressNextOnEnter(event)) TForm::keyPressEvent(event);
}

bool TFormWizard::eventFilter(QObject* watched, QEvent* event) {
  // The list takes Enter as its choice when Enter is offered to it as a shortcut.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      watched == cbNr_->view()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    nrChosenByEnter_ = key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  // Edit and combo boxes would take Enter for themselves.
  if (event->type() == QEvent::KeyPress && watched != cbNr_->view() &&
      PressNextOnEnter(static_cast<QKeyEvent*>(event)))
    return true;
  if (event->type() == QEvent::MouseButtonDblClick &&
      tyyppiButtons_->buttons().contains(qobject_cast<QAbstractButton*>(watched))) {
    static_cast<QAbstractButton*>(watched)->setChecked(true);
    ApplyType();
    return true;
  }
  if (watched == memoVorna_->viewport() &&
      (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick))
    MemoVornaClick();
  if (watched == memoVorna_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    MemoVornaClick();
    return true;
  }
  // The number list drops down as soon as a key is typed, and the key goes on to the list.
  if (watched == cbNr_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() && key->text()[0].isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
      cbNr_->showPopup();
      QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
      QApplication::sendEvent(cbNr_->view(), &copy);
      return true;
    }
  }
  return TForm::eventFilter(watched, event);
}
