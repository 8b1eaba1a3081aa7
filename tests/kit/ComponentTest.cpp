// The component model: ownership and its notifications, the loaded and window notifications
// of a form built in code, modal results, and property access by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "kit/Component.h"
#include "kit/IniSave.h"
#include "kit/PropertyAccess.h"

namespace {

// Records what a component hears, in one log shared by all of them.
class TRecorder : public QWidget, public TComponentHooks {
  Q_OBJECT

 public:
  TRecorder(QObject* owner, QWidget* parent, std::vector<std::string>& log)
      : QWidget(parent), TComponentHooks(this), log_(log) {
    SetOwner(this, owner);
    child_ = new QWidget(this);
  }
  void Loaded() override {
    log_.push_back("loaded " + ComponentName(this) + (IsLoading(this) ? " (loading)" : ""));
  }
  void WindowDestroyed() override {
    log_.push_back("window " + ComponentName(this) + (child_ ? " child alive" : " child gone"));
  }
  void Notification(QObject* removed) override {
    log_.push_back(ComponentName(this) + " hears " + removed->objectName().toStdString());
  }

 private:
  std::vector<std::string>& log_;
  QPointer<QWidget> child_;
};

class TRecorderForm : public TForm {
 public:
  explicit TRecorderForm(std::vector<std::string>& log) {
    setObjectName("FormRecorder");
    auto* a = new TRecorder(this, this, log);
    a->setObjectName("A");
    auto* frame = new TFrame(this, this);
    frame->setObjectName("Frame");
    auto* b = new TRecorder(frame, frame, log);
    b->setObjectName("B");
    auto* c = new TRecorder(this, this, log);
    c->setObjectName("C");
    log.push_back(std::string("constructing, C loading: ") + (IsLoading(c) ? "yes" : "no"));
    EndCreate();
  }
};

TEST(ComponentTest, OwnershipListsInCreationOrderAndForgetsTheDestroyed) {
  std::vector<std::string> log;
  QObject owner;
  auto* a = new TRecorder(&owner, nullptr, log);
  a->setObjectName("A");
  auto* b = new TRecorder(&owner, nullptr, log);
  b->setObjectName("B");
  auto* c = new TEdit(&owner);
  c->setObjectName("C");
  ASSERT_EQ(ComponentCount(&owner), 3);
  EXPECT_EQ(Component(&owner, 0), a);
  EXPECT_EQ(Component(&owner, 2), c);
  EXPECT_EQ(Component(&owner, 3), nullptr);
  EXPECT_EQ(Owner(b), &owner);

  // Moving to another owner takes it out of the first list; nobody is told.
  QObject other;
  SetOwner(b, &other);
  EXPECT_EQ(Components(&owner), (std::vector<QObject*>{a, c}));
  EXPECT_EQ(Components(&other), (std::vector<QObject*>{b}));

  // The others of the same owner hear of a removal, a component of another owner does not.
  delete c;
  EXPECT_EQ(Components(&owner), (std::vector<QObject*>{a}));
  EXPECT_EQ(log, (std::vector<std::string>{"A hears C"}));

  // An owner that is neither form nor frame frees what has no Qt parent when it goes.
  QPointer<TRecorder> orphan = b;
  {
    QObject scope;
    SetOwner(b, &scope);
  }
  EXPECT_TRUE(orphan.isNull());
  delete a;
}

TEST(ComponentTest, FormDeliversLoadedThenWindowDestroyedBeforeChildrenGo) {
  std::vector<std::string> log;
  auto form = std::make_unique<TRecorderForm>(log);
  // Loaded reaches the frame's component through the frame, in creation order, and each
  // component stops loading just before it hears it.
  EXPECT_EQ(log,
            (std::vector<std::string>{"constructing, C loading: yes", "loaded A", "loaded B", "loaded C"}));
  EXPECT_FALSE(IsLoading(form.get()));
  FormLoaded(form.get());
  EXPECT_EQ(log.size(), 4u) << "Loaded is delivered once";

  log.clear();
  form.reset();
  // Every component hears its window go while its children still exist; then the form frees
  // what it owns, the last first, and the ones left hear of each removal.
  EXPECT_EQ(log, (std::vector<std::string>{"window A child alive", "window B child alive",
                                           "window C child alive", "A hears C", "A hears Frame"}));
}

TEST(ComponentTest, PlatformRenameCarriesACaptionMadeFromTheName) {
  TCheckBox box;
  SetName(&box, "CBShow");
  EXPECT_EQ(box.text(), "CBShow") << "a new control shows its name";
  box.setText("Show");
  SetName(&box, "CBHide");
  EXPECT_EQ(box.text(), "Show") << "a caption of its own stays";
  EXPECT_EQ(box.objectName(), "CBHide");
}

class TModalForm : public TForm {
 public:
  TModalForm() {
    ok = new TButton(this, this);
    ok->SetModalResult(1);
    cancel = new TButton(this, this);
    cancel->SetModalResult(2);
    cancel->SetCancel(true);
    EndCreate();
  }
  TButton* ok;
  TButton* cancel;
};

// Runs action once the modal loop of form is running, and gives up (closing it) after a while.
int RunModal(TModalForm& form, const std::function<void()>& action) {
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, &form, [&form] { form.done(-1); });
  giveUp.start(3000);
  QTimer::singleShot(0, &form, action);
  return form.ShowModal();
}

TEST(ComponentTest, ModalResultEndsShowModalOnceTheEventIsHandled) {
  TModalForm form;
  EXPECT_EQ(RunModal(form, [&] { form.ok->click(); }), 1);
  EXPECT_FALSE(form.isVisible());

  // A handler that takes the result back in the same event keeps the dialog open; a later
  // close of the window then cancels.
  QObject::connect(form.ok, &QPushButton::clicked, &form, [&] { form.SetModalResult(0); });
  EXPECT_EQ(RunModal(form,
                     [&] {
                       form.ok->click();
                       QTimer::singleShot(50, &form, [&] {
                         EXPECT_TRUE(form.isVisible()) << "still open after the taken-back result";
                         form.close();
                       });
                     }),
            2);
}

TEST(ComponentTest, EscapeClicksTheCancelButtonAndOtherwiseDoesNothing) {
  TModalForm form;
  EXPECT_EQ(RunModal(form, [&] { QTest::keyClick(&form, Qt::Key_Escape); }), 2);

  form.cancel->SetCancel(false);
  EXPECT_EQ(RunModal(form,
                     [&] {
                       QTest::keyClick(&form, Qt::Key_Escape);
                       QTimer::singleShot(50, &form, [&] { form.ok->click(); });
                     }),
            1);
}

class TProps : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Text MEMBER text)
  Q_PROPERTY(int Count MEMBER count)
  Q_PROPERTY(TIniSave* Ini READ Ini)

 public:
  TIniSave* Ini() const { return ini; }
  QString text = "value";
  int count = 7;
  TIniSave* ini = nullptr;
};

TEST(PropertyAccessTest, NamesMustBeSpelledExactly) {
  TProps props;
  TIniSave ini(&props);
  props.ini = &ini;
  struct Case {
    const char* what;
    QObject* object;
    const char* name;
    const char* read;
    bool written;
  } cases[] = {
      {"exact name", &props, "Text", "value", true},
      {"other letter case", &props, "text", "def", false},
      {"no such property", &props, "Caption", "def", false},
      {"not text", &props, "Count", "", true},
      {"null component", nullptr, "Text", "def", false},
      // A Qt property named like a kit property in another case loses to the kit's.
      {"kit property first", new TEdit(&props), "text", "def", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetStrPropByName(c.object, c.name, "def"), c.read) << c.what;
    EXPECT_EQ(SetStrPropByName(c.object, c.name, "new"), c.written) << c.what;
  }
  EXPECT_EQ(props.text, "new");
  EXPECT_EQ(props.count, 7) << "a property that is not text is left alone";

  EXPECT_EQ(GetObjectPropByName(&props, "Ini"), &ini);
  EXPECT_EQ(GetObjectPropByName(&props, "ini"), nullptr);
  EXPECT_EQ(GetObjectPropByName(&props, "Text"), nullptr);
  EXPECT_EQ(GetObjectPropByName(nullptr, "Ini"), nullptr);
}

}  // namespace

#include "ComponentTest.moc"
