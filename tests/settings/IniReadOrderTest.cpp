// Tests of the settings store through real files: the program's read orders U, P and M over
// the file-backed registry and the ini files, source texts, flags, WriteAll from kini.ini, the
// missing-value marker and the error question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/FileSystem.h"
#include "platform/ProgramFile.h"
#include "settings/IniName.h"
#include "settings/IniReadOrder.h"
#include "settings/RegistryRoot.h"
#include "settings/Strings.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kMissing = kNotStored;

// What callers must not change is out of their reach: the opened sources (read orders point
// into them), the read orders themselves, the store's own list settings, and the values that
// have a setter of their own, which is the one way to set them. Checked by the compiler.
template <typename T>
concept SourcesCanBeCleared = requires(T& store) {
  store.Sources.Clear();
}
|| requires(T& store) {
  store.Sources().Clear();
};
template <typename T>
concept ReadOrdersCanBeFilled = requires(T& store, TSettingsSource* source) {
  store.GetReadOrder("U")->AddIni(std::string("x"), source);
}
|| requires(T& store, TSettingsSource* source) {
  store.GetReadOrder("U")->AddIni(TSourceName{}, source);
};
template <typename T>
concept ListSettingsCanBeChanged = requires(T& store) {
  store.Vars.OnChange = nullptr;
}
|| requires(T& store) {
  store.Vars().OnChange = nullptr;
};
template <typename T>
concept ValuesCanBeSetBesideTheirSetters = requires(T& store) {
  store.WriteAll = true;
}
|| requires(T& store) {
  store.LastError = "";
}
|| requires(T& store) {
  store.NoErrorMessages = false;
};
static_assert(!SourcesCanBeCleared<TIniReadOrder>);
static_assert(!ReadOrdersCanBeFilled<TIniReadOrder>);
static_assert(!ListSettingsCanBeChanged<TIniReadOrder>);
static_assert(!ValuesCanBeSetBesideTheirSetters<TIniReadOrder>);

// A store as the program sets it up, for a program "plovane" in <tmp>/bin started in
// <tmp>/start, with the registry in <tmp>/reg.
class IniReadOrderTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* registry = std::getenv("PLOVANE_REGISTRY_DIR");
    savedRegistry_ = registry ? registry : "";
    setenv("PLOVANE_REGISTRY_DIR", (dir_ / "reg").c_str(), 1);
    SetProgramFile(Bin("plovane"));
    dir_.MakeFolder("start");
    std::filesystem::current_path(Start(""));
  }
  void TearDown() override {
    store_.reset();
    SetProgramFile("");
    setenv("PLOVANE_REGISTRY_DIR", savedRegistry_.c_str(), 1);
  }

  // The store as main() leaves it; kini.ini is applied when it exists.
  TIniReadOrder& Store() {
    store_ = std::make_unique<TIniReadOrder>();
    store_->LoadConfig("kini.ini");
    DefineProgramReadOrders(*store_);
    return *store_;
  }

  std::string Bin(const std::string& name) const { return dir_ / ("bin/" + name); }
  std::string Start(const std::string& name) const { return dir_ / ("start/" + name); }
  std::string UserKey(const std::string& rest = "") const {
    return dir_ / ("reg/HKEY_CURRENT_USER/software/ruvio/plovane" + rest + ".ini");
  }

  TempDir dir_;
  CurrentFolderGuard folder_;
  std::unique_ptr<TIniReadOrder> store_;
  std::string savedRegistry_;
};

TEST_F(IniReadOrderTest, OffSwitchesAndEmptyNamesWriteNothing) {
  TIniReadOrder& store = Store();
  for (const auto& [ini, section, key] : {std::tuple{"-", "S", "K"}, {"", "", "K"}, {"", "S", ""}}) {
    SCOPED_TRACE(std::string("ini '") + ini + "' section '" + section + "' key '" + key + "'");
    store.WriteString(ini, section, key, "v");
    EXPECT_EQ(store.ReadString(ini, section, key, "def"), "def");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "reg"));
  EXPECT_EQ(store.GetReadOrder("-"), nullptr);
}

TEST_F(IniReadOrderTest, EmptyAndBlankNamesAreUAndLetterCaseSharesReadOrders) {
  TIniReadOrder& store = Store();
  const TOneReadOrder* u = store.GetReadOrder("U");
  EXPECT_EQ(store.GetReadOrder(""), u);
  EXPECT_EQ(store.GetReadOrder(" \t"), u);
  EXPECT_EQ(store.GetReadOrder("p"), store.GetReadOrder("P"));
  ASSERT_EQ(u->Count(), 2);
  EXPECT_EQ(u->TextAt(0), "HKEY_CURRENT_USER\\software\\ruvio\\plovane");
  EXPECT_EQ(u->TextAt(1), dir_.Path() + "/bin/plovane.ini");
}

TEST_F(IniReadOrderTest, FirstWriteUnderUCreatesTheUserKey) {
  TIniReadOrder& store = Store();
  EXPECT_FALSE(FileExists(UserKey()));
  store.WriteString("", "Pos", "FormPlovane", "187,92,401,365");
  EXPECT_EQ(ReadBytes(UserKey()), "[Pos]\nFormPlovane=187,92,401,365\n");
  EXPECT_EQ(store.ReadString("U", "pos", "formplovane", "def"), "187,92,401,365");
  EXPECT_FALSE(FileExists(Bin("plovane.ini")));  // the first source took it
}

TEST_F(IniReadOrderTest, ValueOnlyNextToTheProgramIsReadUnderU) {
  dir_.Write("bin/plovane.ini", "[FormOptions-Params]\nEditUser=ini\nEditPath=ini\n");
  dir_.Write("reg/HKEY_CURRENT_USER/software/ruvio/plovane.ini", "[FormOptions-Params]\nEditPath=reg\n");
  TIniReadOrder& store = Store();
  EXPECT_EQ(store.ReadString("U", "FormOptions-Params", "EditUser", "def"), "ini");
  EXPECT_EQ(store.ReadString("U", "FormOptions-Params", "EditPath", "def"), "reg");
  EXPECT_EQ(store.ReadString("U", "FormOptions-Params", "EditCourse", "def"), "def");
}

TEST_F(IniReadOrderTest, MPrefersTheStartFolderFileWhenItExists) {
  dir_.Write("start/plovane.ini", "[S]\nK=start\n");
  dir_.Write("bin/plovane.ini", "[S]\nK=bin\nOnlyBin=bin\n");
  TIniReadOrder& store = Store();
  EXPECT_EQ(store.ReadString("M", "S", "K", "def"), "start");
  EXPECT_EQ(store.ReadString("M", "S", "OnlyBin", "def"), "bin");
  store.WriteString("M", "S", "New", "v");
  EXPECT_EQ(ReadBytes(Start("plovane.ini")), "[S]\nK=start\nNew=v\n");
  EXPECT_EQ(ReadBytes(Bin("plovane.ini")), "[S]\nK=bin\nOnlyBin=bin\n");
}

TEST_F(IniReadOrderTest, MLosesWritesToAReadOnlyStartFolderFileSilently) {
  const std::string file = dir_.Write("start/plovane.ini", "[S]\nK=start\n");
  chmod(file.c_str(), 0444);
  TIniReadOrder& store = Store();
  store.WriteString("M", "S", "K", "changed");
  EXPECT_EQ(ReadBytes(file), "[S]\nK=start\n");
  EXPECT_FALSE(FileExists(Bin("plovane.ini")));
  EXPECT_EQ(store.LastError(), "");
}

TEST_F(IniReadOrderTest, MWithoutStartFolderFileCreatesTheFileNextToTheProgram) {
  TIniReadOrder& store = Store();
  store.WriteString("M", "FormOptions-Params", "EditCommand", "Plovane.bat %COURSE%");
  EXPECT_EQ(ReadBytes(Bin("plovane.ini")), "[FormOptions-Params]\nEditCommand=Plovane.bat %COURSE%\n");
  EXPECT_FALSE(FileExists(Start("plovane.ini")));
}

TEST_F(IniReadOrderTest, MStartedInTheProgramFolderWritesNextToTheProgram) {
  dir_.MakeFolder("bin");
  std::filesystem::current_path(dir_ / "bin");
  TIniReadOrder& store = Store();
  store.WriteString("M", "S", "K", "v");
  EXPECT_EQ(ReadBytes(Bin("plovane.ini")), "[S]\nK=v\n");
}

TEST_F(IniReadOrderTest, ChangingTheSubkeyMovesPReads) {
  TIniReadOrder& store = Store();
  store.SetVar("%SUBKEY%", "ohj");
  store.WriteString("P", "FormOptions-Params", "EditPasswd", "ohjpass");
  EXPECT_EQ(ReadBytes(UserKey("/ohj")), "[FormOptions-Params]\nEditPasswd=ohjpass\n");
  store.SetVar("%SUBKEY%", "kem");
  EXPECT_EQ(store.ReadString("P", "FormOptions-Params", "EditPasswd", "none"), "none");
  dir_.Write("reg/HKEY_CURRENT_USER/software/ruvio/plovane/gko.ini",
             "[FormOptions-Params]\nEditPasswd=gko\n");
  store.SetVar("%SUBKEY%", "gko");
  EXPECT_EQ(store.ReadString("P", "FormOptions-Params", "EditPasswd", "none"), "gko");
  store.SetVar("%SUBKEY%", "ohj");
  EXPECT_EQ(store.ReadString("P", "FormOptions-Params", "EditPasswd", "none"), "ohjpass");
}

// With no course, "P" names the user's key with a backslash after it: another source text on
// the same file. What one writes, the other reads at once.
TEST_F(IniReadOrderTest, TwoSourcesOnOneFileSeeEachOthersWrites) {
  TIniReadOrder& store = Store();
  ASSERT_NE(store.GetReadOrder("P")->SourceAt(0), store.GetReadOrder("U")->SourceAt(0));
  store.WriteString("U", "S", "K", "seed");
  EXPECT_EQ(store.ReadString("P", "S", "K", "def"), "seed");
  store.WriteString("P", "S", "K", "first");
  store.WriteString("U", "S", "K", "second");
  EXPECT_EQ(store.ReadString("P", "S", "K", "def"), "second");
  EXPECT_EQ(ReadBytes(UserKey()), "[S]\nK=second\n");
}

TEST_F(IniReadOrderTest, SlashesAndDoubledBackslashesNameTheSameSource) {
  TIniReadOrder& store = Store();
  const std::string base = dir_.Path();
  const TOneReadOrder* a = store.GetReadOrder(base + "/cfg/x.ini");
  const TOneReadOrder* b = store.GetReadOrder(base + "\\\\cfg\\x.ini");
  const TOneReadOrder* c = store.GetReadOrder(" " + base + "//cfg///x.ini ;");
  const TOneReadOrder* d =
      store.GetReadOrder("\\\\" + base.substr(1) + "\\cfg\\x.ini");  // a network path's pair
  for (const TOneReadOrder* r : {a, b, c, d}) {
    ASSERT_EQ(r->Count(), 1);
    EXPECT_EQ(r->TextAt(0), base + "/cfg/x.ini");
    EXPECT_EQ(r->SourceAt(0), a->SourceAt(0));
  }
  EXPECT_EQ(store.Sources().Count(), 1);
  store.WriteString(base + "\\cfg\\x.ini", "S", "K", "v");
  EXPECT_EQ(ReadBytes(base + "/cfg/x.ini"), "[S]\nK=v\n");
  EXPECT_EQ(store.ReadString(base + "/cfg/x.ini", "S", "K", "def"), "v");
}

TEST_F(IniReadOrderTest, RegistryLocationsAndTheirRoots) {
  struct TCase {
    std::string location, file;
  } const cases[] = {
      {"HKLM\\software\\x", "reg/HKEY_LOCAL_MACHINE/software/x.ini"},
      {"\\HKEY_USERS\\software\\x", "reg/HKEY_USERS/software/x.ini"},
      {"HKXX\\software\\x", "reg/HKEY_CURRENT_USER/HKXX/software/x.ini"},
      {"hklm\\software\\x", "start/hklm/software/x"},
      {"Machine/soft/y", "start/Machine/soft/y"},  // not "HK": a file name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    // A fresh store each time: ini names differing in letter case share one read order.
    TIniReadOrder& store = Store();
    store.WriteString(c.location, "S", "K", c.location);
    EXPECT_EQ(store.LastError(), "");
    EXPECT_EQ(ReadBytes(dir_ / c.file), "[S]\nK=" + c.location + "\n");
    EXPECT_EQ(store.ReadString(c.location, "S", "K", "def"), c.location);
  }
}

// A Linux path is a file even where its first folder begins with "HK"; registry keys keep their
// backslashes, whichever separator they were written with.
TEST_F(IniReadOrderTest, ALeadingSlashIsAFolderNotARegistryRoot) {
  TIniReadOrder& store = Store();
  EXPECT_EQ(store.GetReadOrder("/HKapps/bin/x.ini|n")->TextAt(0), "/HKapps/bin/x.ini|n");
  EXPECT_EQ(store.GetReadOrder("HKLM/software//x|n")->TextAt(0), "HKLM\\software\\x|n");
  EXPECT_EQ(store.GetReadOrder("\\HKLM\\software\\y|n")->TextAt(0), "\\HKLM\\software\\y|n");
}

// A doubled backslash before the root's name is collapsed like any other run, so the location
// is still a registry key and never a file at the top of the file system.
TEST_F(IniReadOrderTest, DoubledBackslashesBeforeARootStillNameTheRegistry) {
  dir_.Write("reg/HKEY_LOCAL_MACHINE/software/x.ini", "[S]\nK=machine\n");
  for (const std::string location :
       {"\\\\HKLM\\software\\x", "\\\\\\HKLM\\\\software\\x", "\\\\HKLM/software\\\\x"}) {
    SCOPED_TRACE(location);
    TIniReadOrder& store = Store();
    // "n": a location taken as a missing file is absent, so nothing is created for it.
    const TOneReadOrder* order = store.GetReadOrder(location + "|n");
    ASSERT_EQ(order->Count(), 1);
    EXPECT_EQ(order->TextAt(0), "\\HKLM\\software\\x|n");
    EXPECT_EQ(store.ReadString(location + "|n", "S", "K", "def"), "machine");
  }
}

// Letter strings name read orders and ignore case; longer names are file names, and Linux
// keeps files apart that differ only in letter case.
TEST_F(IniReadOrderTest, IniFilesDifferingInLetterCaseAreTwoFiles) {
  TIniReadOrder& store = Store();
  store.WriteString("Opts.ini", "S", "K", "upper");
  store.WriteString("opts.ini", "S", "K", "lower");
  EXPECT_EQ(ReadBytes(Bin("Opts.ini")), "[S]\nK=upper\n");
  EXPECT_EQ(ReadBytes(Bin("opts.ini")), "[S]\nK=lower\n");
  EXPECT_EQ(store.ReadString("Opts.ini", "S", "K", "def"), "upper");
  EXPECT_EQ(store.ReadString("opts.ini", "S", "K", "def"), "lower");
  EXPECT_EQ(store.GetReadOrder("uI"), store.GetReadOrder("Ui"));
}

// Folder values are put into the templates as they stand: ";" and "|" are ordinary characters
// in Linux names, a backslash is part of the name, and a "%" in them names no variable.
TEST_F(IniReadOrderTest, FoldersWithSeparatorsOrVariableNamesStayWhole) {
  const char* const folders[] = {"demo;1", "demo|r", "x|n;y", "back\\slash", "%PROGNAME%", "50%COMPANY%;%"};
  int n = 0;
  for (const std::string folder : folders) {
    SCOPED_TRACE(folder);
    const std::string top = "cases/" + std::to_string(++n);
    const std::string start = dir_.MakeFolder(top + "/" + folder + "/start");
    const std::string startFile = dir_.Write(top + "/" + folder + "/start/plovane.ini", "[S]\nK=start\n");
    const std::string binFile = dir_ / (top + "/" + folder + "/bin/plovane.ini");
    SetProgramFile(dir_ / (top + "/" + folder + "/bin/plovane"));
    std::filesystem::current_path(start);
    TIniReadOrder& store = Store();
    EXPECT_EQ(store.ReadString("M", "S", "K", "def"), "start");
    store.WriteString("M", "S", "New", "v");
    EXPECT_EQ(ReadBytes(startFile), "[S]\nK=start\nNew=v\n");
    store.SetWriteAll(true);
    store.WriteString("M", "S", "All", "w");
    EXPECT_EQ(ReadBytes(startFile), "[S]\nK=start\nNew=v\nAll=w\n");
    EXPECT_EQ(ReadBytes(binFile), "[S]\nAll=w\n");
    EXPECT_EQ(store.LastError(), "");
    std::set<std::string> made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / top))
      made.insert(entry.path().string().substr(dir_.Path().size() + top.size() + 2));
    EXPECT_EQ(made, (std::set<std::string>{folder, folder + "/bin", folder + "/bin/plovane.ini",
                                           folder + "/start", folder + "/start/plovane.ini"}));
  }
}

// The course makes the subkey; whatever it holds, it names one subkey.
TEST_F(IniReadOrderTest, ASubkeyWithSeparatorsNamesOneKey) {
  TIniReadOrder& store = Store();
  for (const auto& [course, file] : {std::pair<std::string, std::string>{"ohj;x", "ohj;x"},
                                     {"ohj|r", "ohj|r"},
                                     {"%PROGNAME%", "%25PROGNAME%25"}}) {
    SCOPED_TRACE(course);
    store.SetVar("%SUBKEY%", course);
    store.WriteString("P", "S", "K", course);
    EXPECT_EQ(ReadBytes(UserKey("/" + file)), "[S]\nK=" + course + "\n");
    EXPECT_EQ(store.ReadString("P", "S", "K", "def"), course);
  }
  EXPECT_FALSE(FileExists(Bin("plovane.ini")));
}

// However a file is named (through a link, with the letter case of a registry key) and
// whenever it is opened (before or after it exists), what one source writes the others read.
TEST_F(IniReadOrderTest, OneFileIsOneDocumentHoweverItIsNamed) {
  dir_.MakeFolder("reg");
  dir_.MakeFolder("bin");
  std::filesystem::create_directory_symlink("reg", dir_ / "reglink");
  std::filesystem::create_directory_symlink("bin", dir_ / "binlink");
  struct TCase {
    const char* what;
    std::string registry;  // PLOVANE_REGISTRY_DIR
    std::string program;
    std::string first, second;  // two ini names on one file
    std::string file;
  } const cases[] = {
      {"the registry reached through a link", dir_ / "reglink", Bin("plovane"), "HKCU\\software\\a",
       dir_ / "reg/HKEY_CURRENT_USER/software/a.ini", "reg/HKEY_CURRENT_USER/software/a.ini"},
      {"the program's folder reached through a link", dir_ / "reg", dir_ / "binlink/plovane", "I",
       Bin("plovane.ini"), "bin/plovane.ini"},
      {"a registry key in other letter case", dir_ / "reg", Bin("plovane"), "HKCU\\Soft\\Case\\Key",
       "HKCU\\SOFT\\case\\KEY", "reg/HKEY_CURRENT_USER/Soft/Case/Key.ini"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const EnvGuard registry("PLOVANE_REGISTRY_DIR", c.registry);
    SetProgramFile(c.program);
    TIniReadOrder& store = Store();
    // Both opened before the file exists.
    EXPECT_EQ(store.ReadString(c.first, "S", "K", "def"), "def");
    EXPECT_EQ(store.ReadString(c.second, "S", "K", "def"), "def");
    store.WriteString(c.first, "S", "K", "1");
    EXPECT_EQ(store.ReadString(c.second, "S", "K", "def"), "1");
    store.WriteString(c.second, "S", "K", "2");
    EXPECT_EQ(store.ReadString(c.first, "S", "K", "def"), "2");
    EXPECT_EQ(ReadBytes(dir_ / c.file), "[S]\nK=2\n");
    std::filesystem::remove(dir_ / c.file);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "reg/HKEY_CURRENT_USER/SOFT"));
}

TEST_F(IniReadOrderTest, GetRegRootTakesOnlyExactRootNames) {
  struct TCase {
    std::string path;
    TRegRoot root;
    std::string rest;
  } const cases[] = {
      {"", TRegRoot::CurrentUser, ""},
      {"HKLM", TRegRoot::CurrentUser, "HKLM"},
      {"\\HKLM\\a", TRegRoot::LocalMachine, "a"},
      {"HKEY_CLASSES_ROOT\\a\\b", TRegRoot::ClassesRoot, "a\\b"},
      {"HKCR\\a", TRegRoot::ClassesRoot, "a"},
      {"HKEY_CURRENT_USER\\a", TRegRoot::CurrentUser, "a"},
      {"HKCU\\a", TRegRoot::CurrentUser, "a"},
      {"User\\a", TRegRoot::CurrentUser, "a"},
      {"HKEY_USERS\\a", TRegRoot::Users, "a"},
      {"HKU\\a", TRegRoot::Users, "a"},
      {"Users\\a", TRegRoot::Users, "a"},
      {"HKEY_CURRENT_CONFIG\\a", TRegRoot::CurrentConfig, "a"},
      {"HKCC\\a", TRegRoot::CurrentConfig, "a"},
      {"HKEY_DYN_DATA\\a", TRegRoot::DynData, "a"},
      {"HKDD\\a", TRegRoot::DynData, "a"},
      {"HKEY_LOCAL_MACHINE\\a", TRegRoot::LocalMachine, "a"},
      {"Machine\\a", TRegRoot::LocalMachine, "a"},
      {"hklm\\a", TRegRoot::CurrentUser, "hklm\\a"},
      {"HKXX\\a", TRegRoot::CurrentUser, "HKXX\\a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    EXPECT_EQ(GetRegRoot(path), c.root);
    EXPECT_EQ(path, c.rest);
  }
}

TEST_F(IniReadOrderTest, FlagsReadOnlyAndNotPresent) {
  const std::string r = dir_.Write("r.ini", "[S]\nK=from r\n");
  const std::string w = dir_ / "w.ini";
  TIniReadOrder& store = Store();
  const std::string order = r + "|r;" + w;
  EXPECT_EQ(store.ReadString(order, "S", "K", "def"), "from r");
  store.WriteString(order, "S", "K", "new");
  EXPECT_EQ(ReadBytes(r), "[S]\nK=from r\n");
  EXPECT_FALSE(FileExists(w));  // the read-only source took the write and stopped it

  const std::string absent = dir_ / "absent.ini";
  const std::string withN = absent + "|n;" + w;
  store.WriteString(withN, "S", "K", "to w");
  EXPECT_FALSE(FileExists(absent));
  EXPECT_EQ(ReadBytes(w), "[S]\nK=to w\n");
  EXPECT_EQ(store.GetReadOrder(withN)->SourceAt(0), nullptr);

  store.SetWriteAll(true);
  store.WriteString(order, "S", "K2", "both");
  EXPECT_EQ(ReadBytes(r), "[S]\nK=from r\n");
  EXPECT_EQ(ReadBytes(w), "[S]\nK=to w\nK2=both\n");
}

TEST_F(IniReadOrderTest, AnNFileCreatedLaterIsPickedUpAfterAVariableChange) {
  dir_.Write("bin/plovane.ini", "[S]\nK=bin\n");
  TIniReadOrder& store = Store();
  EXPECT_EQ(store.ReadString("M", "S", "K", "def"), "bin");
  dir_.Write("start/plovane.ini", "[S]\nK=start\n");
  EXPECT_EQ(store.ReadString("M", "S", "K", "def"), "bin");  // resolved once, kept
  store.SetVar("%SUBKEY%", "any");
  EXPECT_EQ(store.ReadString("M", "S", "K", "def"), "start");
}

TEST_F(IniReadOrderTest, WriteAllFromKiniWritesEverySource) {
  dir_.Write("start/kini.ini", "[IniReadOrder]\nWriteAll=1\n");
  TIniReadOrder& store = Store();
  EXPECT_TRUE(store.WriteAll());
  store.WriteString("U", "S", "K", "v");
  EXPECT_EQ(ReadBytes(UserKey()), "[S]\nK=v\n");
  EXPECT_EQ(ReadBytes(Bin("plovane.ini")), "[S]\nK=v\n");
}

TEST_F(IniReadOrderTest, KiniWriteAllTakesOnlyIntegers) {
  for (const auto& [text, on] :
       {std::pair{"0", false}, {"1", true}, {"-3", true}, {"yes", false}, {"$10", true}}) {
    SCOPED_TRACE(text);
    dir_.Write("start/kini.ini", std::string("[IniReadOrder]\nWriteAll=") + text + "\n");
    EXPECT_EQ(Store().WriteAll(), on);
  }
}

TEST_F(IniReadOrderTest, KiniVariablesRedefineReadOrdersAndTemplates) {
  dir_.Write("bin/kini.ini", "[IniReadOrderVars]\nT=t\nt=" + dir_.Path() +
                                 "/extra.ini;\n%COMPANY%=fromfile\nI=" + dir_.Path() +
                                 "/shared/%PROGNAME%.ini;\n");
  dir_.Write("shared/plovane.ini", "[S]\nOnlyShared=yes\n");
  TIniReadOrder& store = Store();
  EXPECT_EQ(store.Vars().GetVar("%COMPANY%"), "ruvio");  // main's definition wins
  store.WriteString("T", "S", "K", "v");
  EXPECT_EQ(ReadBytes(dir_ / "extra.ini"), "[S]\nK=v\n");
  // The built-in "I" moved: the program's "U" now reads the shared file after the user's key.
  EXPECT_EQ(store.ReadString("U", "S", "OnlyShared", "def"), "yes");
}

TEST_F(IniReadOrderTest, HostileKiniEndsAndCorruptsNothing) {
  std::string vars = "[IniReadOrderVars]\n";
  for (char c = 'a'; c <= 'z'; ++c) vars += std::string(1, c) + "=" + std::string(1, c) + "x" + c + ";\n";
  for (char c = 'A'; c <= 'Z'; ++c)
    vars += std::string(1, c) + "=" + std::string(1, c) + std::string(1, c) + "\n";
  vars += "%PROGNAME%=%PROGNAME%%PROGNAME%\n%HKCU%=%HKCU%\\x\nX=Y\nY=X\n";
  dir_.Write("start/kini.ini", vars);
  auto store = std::make_unique<TIniReadOrder>();
  store->LoadConfig("kini.ini");
  for (const std::string name : {"U", "P", "M", "X", "%HKCU%", "abcdefgh"}) {
    SCOPED_TRACE(name);
    store->WriteString(name, "S", "K", "v");
    EXPECT_NE(store->ReadString(name, "S", "K", "def"), "");
  }
  EXPECT_EQ(ReadBytes(Start("kini.ini")), vars);
}

TEST_F(IniReadOrderTest, StoredMarkerReadsAsMissing) {
  TIniReadOrder& store = Store();
  store.WriteString("", "S", "K", kMissing);
  EXPECT_EQ(store.ReadString("", "S", "K", "def"), "def");
  dir_.Write("bin/plovane.ini", "[S]\nK=from ini\n");
  store.SetVar("%SUBKEY%", "reset");
  EXPECT_EQ(store.ReadString("", "S", "K", "def"), "from ini");  // the marker hands on to the next source
}

TEST_F(IniReadOrderTest, ErrorQuestionUntilYesToAllAndErrorsStillRecorded) {
  dir_.MakeFolder("folder.ini");  // a folder cannot be replaced by a file
  const std::string bad = dir_ / "folder.ini";
  const std::string good = dir_ / "good.ini";
  TIniReadOrder& store = Store();
  std::vector<std::string> asked;
  bool answer = false;
  store.AskError = [&](const std::string& text) {
    asked.push_back(text);
    return answer;
  };
  int reported = 0;
  store.OnWriteError = [&](TIniReadOrder& s) {
    ++reported;
    EXPECT_EQ(&s, &store);
  };
  const std::string order = bad + ";" + good;
  store.WriteString(order, "S", "K", "1");  // Cancel: asked again next time
  store.WriteString(order, "S", "K", "2");
  answer = true;  // Yes to All: not asked any more
  store.WriteString(order, "S", "K", "3");
  store.WriteString(order, "S", "K", "4");

  const std::string error = "Unable to write to " + bad + ": Is a directory";
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], error + "\nStop showing errors?");
  EXPECT_TRUE(store.NoErrorMessages());
  EXPECT_EQ(reported, 4);
  EXPECT_EQ(store.LastError(), error);
  // Each failed source handed the value on to the next one.
  EXPECT_EQ(ReadBytes(good), "[S]\nK=4\n");
}

TEST_F(IniReadOrderTest, ErrorWithoutQuestionIsOnlyRecorded) {
  dir_.MakeFolder("folder.ini");
  TIniReadOrder& store = Store();
  store.WriteString(dir_ / "folder.ini", "S", "K", "v");
  EXPECT_EQ(store.LastError(), "Unable to write to " + (dir_ / "folder.ini") + ": Is a directory");
  EXPECT_FALSE(store.NoErrorMessages());
}

// A value the user's own settings file drops (the file read-only, the folder that holds it not
// writable) is told once in a run; what the site's files and keys drop stays silent, and a
// write that raises an error has the error's own question instead.
TEST_F(IniReadOrderTest, AValueLostToTheUsersOwnSettingsIsToldOnce) {
  const std::string userKey = UserKey();
  const std::string machineKey = dir_ / "reg/HKEY_LOCAL_MACHINE/software/ruvio/plovane.ini";
  const struct {
    const char* name;
    const char* readOrder;
    std::string readOnly;  // a file given no write bits, which stops root too
    const char* kini;
    std::vector<std::string> told;
    size_t asked;
  } cases[] = {
      {"the user's key file",
       "U",
       userKey,
       "",
       {"Settings could not be saved to " + userKey + ": Permission denied"},
       0},
      {"the user's key file, the value also in the site's file",
       "U",
       userKey,
       "[IniReadOrder]\nWriteAll=1\n",
       {"Settings could not be saved to " + userKey + ": Permission denied"},
       0},
      {"a course's key",
       "P",
       UserKey("/ohj"),
       "",
       {"Settings could not be saved to " + UserKey("/ohj") + ": Permission denied"},
       0},
      {"the machine's key", "m", machineKey, "", {}, 0},
      {"the site's file next to the program", "M", Bin("plovane.ini"), "", {}, 0},
      {"a key that raises an error", "U", "", "", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_ / "reg");
    std::filesystem::remove(Bin("plovane.ini"));
    std::filesystem::remove(Start("kini.ini"));
    if (*c.kini) dir_.Write("start/kini.ini", c.kini);
    if (!c.readOnly.empty())
      chmod(dir_.Write(c.readOnly.substr(dir_.Path().size() + 1), "[S]\n").c_str(), 0444);
    // A plain file where the user's folders must be: the key cannot be made, an error.
    if (c.asked) dir_.Write("reg/HKEY_CURRENT_USER/software", "x");
    TIniReadOrder& store = Store();
    store.SetVar("%SUBKEY%", "ohj");
    std::vector<std::string> told;
    store.TellLostWrite = [&](const std::string& text) { told.push_back(text); };
    size_t asked = 0;
    store.AskError = [&](const std::string&) { return ++asked, false; };
    for (const char* value : {"1", "2"}) {
      store.WriteString(c.readOrder, "S", "K", value);
      store.WriteString(c.readOrder, "S", "Other", value);
    }
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(store.LostWriteTold(), !c.told.empty());
    EXPECT_EQ(asked, c.asked * 4);
    if (!c.readOnly.empty()) {
      EXPECT_EQ(ReadBytes(c.readOnly), "[S]\n");
    }
  }
}

TEST_F(IniReadOrderTest, HugeIniNameNeitherCrashesNorWritesElsewhere) {
  TIniReadOrder& store = Store();
  const std::string name = dir_.Path() + "/" + std::string(10000, 'n');
  store.WriteString(name, "S", "K", "v");
  EXPECT_EQ(store.ReadString(name, "S", "K", "def"), "def");
  EXPECT_NE(store.LastError(), "");
  store.SetLastError("");
  const std::string letters(10000, 'U');  // too long to be letters: one file name
  store.WriteString(letters, "S", "K", "v");
  EXPECT_EQ(store.ReadString(letters, "S", "K", "def"), "def");
  EXPECT_NE(store.LastError(), "");
}

TEST_F(IniReadOrderTest, ExpandIniFileNameFindsTheFile) {
  struct TCase {
    std::string name, ext, expected;
  } const cases[] = {
      {"kini.ini", ".ini", "bin/kini.ini"}, {"here.ini", ".ini", "start/here.ini"},
      {".cfg", ".ini", "bin/plovane.cfg"},  {"", ".ini", "bin/plovane.ini"},
      {"noext", ".ini", "bin/noext.ini"},   {"/x/y", ".ini", "/x/y"},
      {"sub\\y", ".ini", "sub\\y"},         {"-", ".ini", ""},
  };
  dir_.Write("start/here.ini", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected =
        c.expected.empty() || c.expected[0] == '/' || c.expected.find('\\') != std::string::npos
            ? c.expected
            : dir_ / c.expected;
    EXPECT_EQ(ExpandIniFileName(c.name, c.ext), expected);
  }
}

// Installed, the files the store keeps next to the executable are the site's settings in
// etc/plovane: its kini.ini is applied there, and its plovane.ini is the last source of "U".
TEST_F(IniReadOrderTest, InstalledTheSitesKiniAndIniFilesAreReadFromItsSettingsFolder) {
  dir_.MakeFolder("usr/lib/plovane");
  dir_.MakeFolder("usr/bin");
  SetProgramFile(dir_ / "usr/bin/plovane");
  const std::string site = dir_ / "etc/plovane/";
  dir_.Write("etc/plovane/kini.ini", "[IniReadOrder]\nWriteAll=1\n");
  dir_.Write("usr/bin/kini.ini", "[IniReadOrder]\nWriteAll=0\n");
  EXPECT_EQ(ExpandIniFileName("kini.ini", ".ini"), site + "kini.ini");
  EXPECT_EQ(ExpandIniFileName("", ".ini"), site + "plovane.ini");
  dir_.Write("start/kini.ini", "");
  EXPECT_EQ(ExpandIniFileName("kini.ini", ".ini"), Start("kini.ini"))
      << "the start folder's still comes first";
  std::filesystem::remove(Start("kini.ini"));

  TIniReadOrder& store = Store();
  EXPECT_TRUE(store.WriteAll());
  EXPECT_EQ(store.Vars().GetVar("%PROGDIR%"), site);
  store.WriteString("U", "S", "K", "v");
  EXPECT_EQ(ReadBytes(site + "plovane.ini"), "[S]\nK=v\n");
  EXPECT_FALSE(FileExists(dir_ / "usr/bin/plovane.ini"));
}

TEST_F(IniReadOrderTest, GlobalStoreCanBeRebuiltForAProgramFile) {
  RecreateGlobalReadOrder(Bin("other"));
  WriteIniString("", "S", "K", "v");
  EXPECT_EQ(ReadIniString("", "S", "K", "def"), "v");
  EXPECT_EQ(ReadIniString("-", "S", "K", "def"), "def");
  EXPECT_TRUE(FileExists(dir_ / "reg/HKEY_CURRENT_USER/software/Zuli/other.ini"));
  RecreateGlobalReadOrder("");
}

}  // namespace
