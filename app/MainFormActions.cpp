// The action table, the main menu and the tool bar.
#include "app/MainFormActions.h"

#include <QDir>
#include <QIcon>
#include <QMenu>

#include "app/ThemeIconCache.h"

namespace {
QKeySequence Key(QKeyCombination key) {
  return QKeySequence(key);
}
QKeySequence Key(Qt::Key key) {
  return QKeySequence(key);
}
}  // namespace

const std::vector<TActionEntry>& PlovaneActionTable() {
  using Q = QList<QKeySequence>;
  // The pictures show what a command does: Copy to WWW puts the files into a folder on the web
  // server, Test demo checks them there, a separator is a line across the list.
  static const std::vector<TActionEntry> table = {
      {"ActionFileNew", "File", "&New...", {}, "Create new file", "document-new", false, 0},
      {"ActionFileOpen", "File", "&Open...", Q{Key(Qt::Key_F3)}, "Open new file", "document-open", false, 0},
      {"ActionFileSave", "File", "&Save", Q{Key(Qt::CTRL | Qt::Key_S)}, "Save the current file",
       "document-save", false, 0},
      {"ActionFilePreview", "File", "&Prev&iew", Q{Key(Qt::CTRL | Qt::Key_I)}, "Preview file in browser",
       "document-print-preview", false, 0},
      {"ActionFileCopyToWWW", "File", "Copy to &WWW", Q{Key(Qt::Key_F9)}, "Copy all files to WWW",
       "folder-remote", false, 0},
      {"ActionFileTest", "File", "&Test demo", Q{Key(Qt::CTRL | Qt::Key_T)},
       "Test if correctly moved to the WWW", "emblem-default", false, 0},
      // Ctrl+Break arrives as Ctrl+Pause; Esc does it too, as it ends what runs elsewhere.
      {"ActionFileStopHandIn", "File", "Stop hand-in", Q{Key(Qt::CTRL | Qt::Key_Pause), Key(Qt::Key_Escape)},
       "Stop the hand-in that runs", "process-stop", false, 0},
      {"ActionFileExit", "File", "E&xit", Q{Key(Qt::ALT | Qt::Key_X)}, "Exit program", "", false, 0},
      {"EditUndo1", "Edit", "&Undo", Q{Key(Qt::ALT | Qt::Key_Backspace)}, "Undo last edit", "edit-undo",
       false, 0},
      {"EditCut1", "Edit", "Cu&t", Q{Key(Qt::CTRL | Qt::Key_X)}, "Cut", "edit-cut", false, 0},
      {"EditCopy1", "Edit", "&Copy", Q{Key(Qt::CTRL | Qt::Key_C)}, "Copy", "edit-copy", false, 0},
      {"EditPaste1", "Edit", "&Paste", Q{Key(Qt::CTRL | Qt::Key_V)}, "Paste", "edit-paste", false, 0},
      {"ActionEditAddLine", "Edit", "&Insert separator line", Q{Key(Qt::CTRL | Qt::Key_L)},
       "Insert new separator line", "format-justify-fill", false, 0},
      {"ActionAddRow", "Edit", "Add &row", Q{Key(Qt::CTRL | Qt::Key_R)}, "Add new row to the end of file",
       "list-add", false, 0},
      {"ActionEditDeleteLine", "Edit", "Delete line", Q{Key(Qt::CTRL | Qt::Key_K)}, "Delete current line",
       "list-remove", false, 0},
      {"ActionEditOptions", "Edit", "&Options...", Q{Key(Qt::Key_F6)}, "Show options dialog",
       "preferences-system", false, 0},
      {"ActionMoveFirst", "Move", "First", Q{Key(Qt::CTRL | Qt::Key_Home)}, "Move to first line", "go-top",
       false, 0},
      {"ActionMovePrior", "Move", "Prior", Q{Key(Qt::CTRL | Qt::Key_Up)}, "Move to previous line", "go-up",
       false, 0},
      {"ActionMoveNext", "Move", "Next", Q{Key(Qt::CTRL | Qt::Key_Down)}, "Move to next line", "go-down",
       false, 0},
      {"ActionMoveLast", "Move", "Last", Q{Key(Qt::CTRL | Qt::Key_End)}, "Jump to last line", "go-bottom",
       false, 0},
      {"ActionViewFile", "View", "&View file", Q{Key(Qt::Key_F5)}, "View selected file in separate window",
       "", true, 0},
      {"ActionViewToolBar", "View", "View &toolbar", {}, "", "", true, 0},
      {"ActionViewUserList", "View", "View &user list", Q{Key(Qt::CTRL | Qt::Key_U)}, "", "", false, 0},
      {"ActionViewNextUser", "View", "Next user", Q{Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)}, "", "", false,
       1},
      {"ActionViewPreviousUser", "View", "Previous user", Q{Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)}, "", "",
       false, -1},
      {"ActionViewRandomUser", "View", "View random user", Q{Key(Qt::Key_F2)}, "", "", false, 0},
      {"ActionViewFileFont", "View", "File font...", {}, "Choose font for file view window", "", false, 0},
      // The key that types "+": its own key on a Finnish keyboard, Shift and "=" on a US one.
      {"ActionViewFileFontPlus", "View", "Increase font size",
       Q{Key(Qt::CTRL | Qt::Key_Plus), Key(Qt::CTRL | Qt::Key_Equal)}, "", "", false, 0},
      {"ActionViewFileFontMinus", "View", "Decrease font size", Q{Key(Qt::CTRL | Qt::Key_Period)}, "", "",
       false, 0},
      {"ActionViewFlipFileCharSet", "View", "Toggle charset", Q{Key(Qt::CTRL | Qt::Key_O)},
       "Change between Ansi and OEM", "", false, 0},
      {"ActionHelpContents", "Help", "&Contents", Q{Key(Qt::Key_F1)}, "", "help-contents", false, 0},
      {"ActionHelpAbout", "Help", "&About...", {}, "", "help-about", false, 0},
  };
  return table;
}

const std::vector<TMenuSpec>& PlovaneMenuTable() {
  static const std::vector<TMenuSpec> menus = {
      {"&File",
       {"ActionFileNew", "ActionFileOpen", "ActionFileSave", "-", "ActionFilePreview", "ActionFileCopyToWWW",
        "ActionFileStopHandIn", "-", "ActionFileExit"}},
      {"&Edit",
       {"EditUndo1", "-", "EditCut1", "EditCopy1", "EditPaste1", "-", "ActionEditAddLine", "ActionAddRow",
        "ActionEditDeleteLine", "-", "ActionEditOptions"}},
      {"&View",
       {"ActionViewFile", "ActionViewToolBar", "ActionViewUserList", "-", "ActionViewFileFont",
        "ActionViewFlipFileCharSet"}},
      {"&Help", {"ActionHelpContents", "-", "ActionHelpAbout"}},
  };
  return menus;
}

const std::vector<const char*>& PlovaneToolBarTable() {
  static const std::vector<const char*> items = {"ActionFileNew",
                                                 "ActionFileOpen",
                                                 "ActionFileSave",
                                                 "-",
                                                 "ActionEditOptions",
                                                 "EditUndo1",
                                                 "EditCut1",
                                                 "EditCopy1",
                                                 "EditPaste1",
                                                 "-",
                                                 "ActionFilePreview",
                                                 "ActionFileCopyToWWW",
                                                 "ActionFileTest",
                                                 "-",
                                                 "ActionEditAddLine",
                                                 "ActionAddRow",
                                                 "ActionEditDeleteLine",
                                                 "-",
                                                 "ActionMoveFirst",
                                                 "ActionMovePrior",
                                                 "ActionMoveNext",
                                                 "ActionMoveLast"};
  return items;
}

void EnsureIconTheme() {
  // Without a desktop's platform theme Qt looks in its own resources only: the freedesktop
  // folders (XDG data folders, then the old ~/.icons) are where the installed themes are.
  QStringList paths = QIcon::themeSearchPaths();
  QStringList wanted = {QDir::homePath() + "/.icons"};
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
  wanted << dataHome + "/icons";
  for (const QString& folder :
       qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(':'))
    if (!folder.isEmpty()) wanted << folder + "/icons";
  bool added = false;
  for (const QString& folder : wanted)
    if (!paths.contains(folder)) {
      paths << folder;
      added = true;
    }
  if (added) QIcon::setThemeSearchPaths(paths);
  const QString theme = QIcon::themeName();
  if (theme.isEmpty() || theme == "hicolor") QIcon::setThemeName("Adwaita");
  if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
    QIcon::setFallbackThemeName("Adwaita");
}

std::vector<QAction*> CreatePlovaneActions(QWidget* window) {
  EnsureIconTheme();
  std::vector<QString> iconNames;
  for (const TActionEntry& entry : PlovaneActionTable()) iconNames.push_back(entry.icon);
  const std::vector<QIcon> icons = CachedThemeIcons(iconNames, kToolBarIconSize, ThemeIconCacheFile());
  std::vector<QAction*> actions;
  for (const TActionEntry& entry : PlovaneActionTable()) {
    auto* action = new QAction(QString::fromUtf8(entry.caption), window);
    action->setObjectName(entry.name);
    action->setProperty("Category", entry.category);
    action->setData(entry.tag);
    action->setShortcuts(entry.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    if (*entry.hint) {
      action->setToolTip(entry.hint);
      action->setStatusTip(entry.hint);
    }
    action->setIcon(icons[actions.size()]);
    if (entry.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    // Actions without a menu item or tool button still take their keys in the window.
    window->addAction(action);
    actions.push_back(action);
  }
  return actions;
}

QAction* FindAction(const QWidget* window, const char* name) {
  for (QAction* action : window->actions())
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

void BuildMainMenu(QMenuBar* menuBar, const QWidget* window) {
  for (const TMenuSpec& entry : PlovaneMenuTable()) {
    QMenu* menu = menuBar->addMenu(entry.caption);
    for (const char* item : entry.items) {
      if (QLatin1String(item) == "-")
        menu->addSeparator();
      else
        menu->addAction(FindAction(window, item));
    }
  }
}

void BuildToolBar(QToolBar* toolBar, const QWidget* window) {
  for (const char* item : PlovaneToolBarTable()) {
    if (QLatin1String(item) == "-")
      toolBar->addSeparator();
    else
      toolBar->addAction(FindAction(window, item));
  }
}
