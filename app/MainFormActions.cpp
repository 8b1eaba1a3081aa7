// The action table, the main menu and the tool bar.
#include "app/MainFormActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QMenu>

#include "app/ThemeIconCache.h"

namespace {
// Takes a modifier and a key joined with "|", as in Qt::CTRL | Qt::Key_S, which Qt 6 gives as a
// QKeyCombination and not as a plain number. Each call makes one whole sequence, so two calls in a
// row's list are two alternative keys, not two keys to press one after the other.
QKeySequence Key(QKeyCombination key) {
  return QKeySequence(key);
}
// For rows whose key has no modifier, such as F3 or Esc.
QKeySequence Key(Qt::Key key) {
  return QKeySequence(key);
}
}  // namespace

// Each row gives, in order, the object name, category, caption, keys, hint, theme icon name,
// whether the action starts checked, and a number kept as the action's data. QT_TRANSLATE_NOOP
// only marks a text for the translators: the table holds the English source, and
// CreatePlovaneActions translates it in the same "Actions" context, so the two contexts must stay
// equal. The menu and tool bar tables refer to rows by name, so a renamed row must be renamed
// there too. The table is built on the first call and lives until the program ends, so callers may
// keep the reference.
const std::vector<TActionEntry>& PlovaneActionTable() {
  using Q = QList<QKeySequence>;
  // The pictures show what a command does: Copy to WWW puts the files into a folder on the web
  // server, Test demo checks them there, a separator is a line across the list.
  static const std::vector<TActionEntry> table = {
      {"ActionFileNew",
       "File",
       QT_TRANSLATE_NOOP("Actions", "&New..."),
       {},
       QT_TRANSLATE_NOOP("Actions", "Create new file"),
       "document-new",
       false,
       0},
      {"ActionFileOpen", "File", QT_TRANSLATE_NOOP("Actions", "&Open..."), Q{Key(Qt::Key_F3)},
       QT_TRANSLATE_NOOP("Actions", "Open new file"), "document-open", false, 0},
      {"ActionFileSave", "File", QT_TRANSLATE_NOOP("Actions", "&Save"), Q{Key(Qt::CTRL | Qt::Key_S)},
       QT_TRANSLATE_NOOP("Actions", "Save the current file"), "document-save", false, 0},
      {"ActionFilePreview", "File", QT_TRANSLATE_NOOP("Actions", "&Prev&iew"), Q{Key(Qt::CTRL | Qt::Key_I)},
       QT_TRANSLATE_NOOP("Actions", "Preview file in browser"), "document-print-preview", false, 0},
      {"ActionFileCopyToWWW", "File", QT_TRANSLATE_NOOP("Actions", "Copy to &WWW"), Q{Key(Qt::Key_F9)},
       QT_TRANSLATE_NOOP("Actions", "Copy all files to WWW"), "folder-remote", false, 0},
      {"ActionFileTest", "File", QT_TRANSLATE_NOOP("Actions", "&Test demo"), Q{Key(Qt::CTRL | Qt::Key_T)},
       QT_TRANSLATE_NOOP("Actions", "Test if correctly moved to the WWW"), "emblem-default", false, 0},
      // Ctrl+Break arrives as Ctrl+Pause; Esc does it too, as it ends what runs elsewhere.
      {"ActionFileStopHandIn", "File", QT_TRANSLATE_NOOP("Actions", "Stop hand-in"),
       Q{Key(Qt::CTRL | Qt::Key_Pause), Key(Qt::Key_Escape)},
       QT_TRANSLATE_NOOP("Actions", "Stop the hand-in that runs"), "process-stop", false, 0},
      {"ActionFileExit", "File", QT_TRANSLATE_NOOP("Actions", "E&xit"), Q{Key(Qt::ALT | Qt::Key_X)},
       QT_TRANSLATE_NOOP("Actions", "Exit program"), "", false, 0},
      {"EditUndo1", "Edit", QT_TRANSLATE_NOOP("Actions", "&Undo"), Q{Key(Qt::ALT | Qt::Key_Backspace)},
       QT_TRANSLATE_NOOP("Actions", "Undo last edit"), "edit-undo", false, 0},
      {"EditCut1", "Edit", QT_TRANSLATE_NOOP("Actions", "Cu&t"), Q{Key(Qt::CTRL | Qt::Key_X)},
       QT_TRANSLATE_NOOP("Actions", "Cut"), "edit-cut", false, 0},
      {"EditCopy1", "Edit", QT_TRANSLATE_NOOP("Actions", "&Copy"), Q{Key(Qt::CTRL | Qt::Key_C)},
       QT_TRANSLATE_NOOP("Actions", "Copy"), "edit-copy", false, 0},
      {"EditPaste1", "Edit", QT_TRANSLATE_NOOP("Actions", "&Paste"), Q{Key(Qt::CTRL | Qt::Key_V)},
       QT_TRANSLATE_NOOP("Actions", "Paste"), "edit-paste", false, 0},
      {"ActionEditAddLine", "Edit", QT_TRANSLATE_NOOP("Actions", "&Insert separator line"),
       Q{Key(Qt::CTRL | Qt::Key_L)}, QT_TRANSLATE_NOOP("Actions", "Insert new separator line"),
       "format-justify-fill", false, 0},
      {"ActionAddRow", "Edit", QT_TRANSLATE_NOOP("Actions", "Add &row"), Q{Key(Qt::CTRL | Qt::Key_R)},
       QT_TRANSLATE_NOOP("Actions", "Add new row to the end of file"), "list-add", false, 0},
      {"ActionEditDeleteLine", "Edit", QT_TRANSLATE_NOOP("Actions", "Delete line"),
       Q{Key(Qt::CTRL | Qt::Key_K)}, QT_TRANSLATE_NOOP("Actions", "Delete current line"), "list-remove",
       false, 0},
      {"ActionEditOptions", "Edit", QT_TRANSLATE_NOOP("Actions", "&Options..."), Q{Key(Qt::Key_F6)},
       QT_TRANSLATE_NOOP("Actions", "Show options dialog"), "preferences-system", false, 0},
      {"ActionMoveFirst", "Move", QT_TRANSLATE_NOOP("Actions", "First"), Q{Key(Qt::CTRL | Qt::Key_Home)},
       QT_TRANSLATE_NOOP("Actions", "Move to first line"), "go-top", false, 0},
      {"ActionMovePrior", "Move", QT_TRANSLATE_NOOP("Actions", "Prior"), Q{Key(Qt::CTRL | Qt::Key_Up)},
       QT_TRANSLATE_NOOP("Actions", "Move to previous line"), "go-up", false, 0},
      {"ActionMoveNext", "Move", QT_TRANSLATE_NOOP("Actions", "Next"), Q{Key(Qt::CTRL | Qt::Key_Down)},
       QT_TRANSLATE_NOOP("Actions", "Move to next line"), "go-down", false, 0},
      {"ActionMoveLast", "Move", QT_TRANSLATE_NOOP("Actions", "Last"), Q{Key(Qt::CTRL | Qt::Key_End)},
       QT_TRANSLATE_NOOP("Actions", "Jump to last line"), "go-bottom", false, 0},
      {"ActionViewFile", "View", QT_TRANSLATE_NOOP("Actions", "&View file"), Q{Key(Qt::Key_F5)},
       QT_TRANSLATE_NOOP("Actions", "View selected file in separate window"), "", true, 0},
      {"ActionViewToolBar", "View", QT_TRANSLATE_NOOP("Actions", "View &toolbar"), {}, "", "", true, 0},
      {"ActionViewUserList", "View", QT_TRANSLATE_NOOP("Actions", "View &user list"),
       Q{Key(Qt::CTRL | Qt::Key_U)}, "", "", false, 0},
      {"ActionViewNextUser", "View", QT_TRANSLATE_NOOP("Actions", "Next user"),
       Q{Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)}, "", "", false, 1},
      {"ActionViewPreviousUser", "View", QT_TRANSLATE_NOOP("Actions", "Previous user"),
       Q{Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)}, "", "", false, -1},
      {"ActionViewRandomUser", "View", QT_TRANSLATE_NOOP("Actions", "View random user"), Q{Key(Qt::Key_F2)},
       "", "", false, 0},
      {"ActionViewFileFont",
       "View",
       QT_TRANSLATE_NOOP("Actions", "File font..."),
       {},
       QT_TRANSLATE_NOOP("Actions", "Choose font for file view window"),
       "",
       false,
       0},
      // The key that types "+": its own key on a Finnish keyboard, Shift and "=" on a US one.
      {"ActionViewFileFontPlus", "View", QT_TRANSLATE_NOOP("Actions", "Increase font size"),
       Q{Key(Qt::CTRL | Qt::Key_Plus), Key(Qt::CTRL | Qt::Key_Equal)}, "", "", false, 0},
      {"ActionViewFileFontMinus", "View", QT_TRANSLATE_NOOP("Actions", "Decrease font size"),
       Q{Key(Qt::CTRL | Qt::Key_Period)}, "", "", false, 0},
      {"ActionViewFlipFileCharSet", "View", QT_TRANSLATE_NOOP("Actions", "Toggle charset"),
       Q{Key(Qt::CTRL | Qt::Key_O)}, QT_TRANSLATE_NOOP("Actions", "Change between Ansi and OEM"), "", false,
       0},
      {"ActionHelpContents", "Help", QT_TRANSLATE_NOOP("Actions", "&Contents"), Q{Key(Qt::Key_F1)}, "",
       "help-contents", false, 0},
      {"ActionHelpAbout", "Help", QT_TRANSLATE_NOOP("Actions", "&About..."), {}, "", "help-about", false, 0},
  };
  return table;
}

// The menus from left to right, each with its items from top to bottom; "-" stands for a
// separator. Not every action is here: ActionFileTest has only a tool button and its key, and
// ActionViewRandomUser is in neither table and relies on F2.
const std::vector<TMenuSpec>& PlovaneMenuTable() {
  static const std::vector<TMenuSpec> menus = {
      {QT_TRANSLATE_NOOP("Actions", "&File"),
       {"ActionFileNew", "ActionFileOpen", "ActionFileSave", "-", "ActionFilePreview", "ActionFileCopyToWWW",
        "ActionFileStopHandIn", "-", "ActionFileExit"}},
      {QT_TRANSLATE_NOOP("Actions", "&Edit"),
       {"EditUndo1", "-", "EditCut1", "EditCopy1", "EditPaste1", "-", "ActionEditAddLine", "ActionAddRow",
        "ActionEditDeleteLine", "-", "ActionEditOptions"}},
      {QT_TRANSLATE_NOOP("Actions", "&View"),
       {"ActionViewFile", "ActionViewToolBar", "ActionViewUserList", "-", "ActionViewFileFont",
        "ActionViewFlipFileCharSet"}},
      {QT_TRANSLATE_NOOP("Actions", "&Help"), {"ActionHelpContents", "-", "ActionHelpAbout"}},
  };
  return menus;
}

// The tool buttons from left to right, with names from the action table and "-" for a separator.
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

// Must run before the first theme icon is asked for, because it decides where Qt looks and in
// which theme. Running it again is harmless: folders already in the search paths are not added
// twice, and a theme set here is kept.
void EnsureIconTheme() {
  // Without a desktop's platform theme Qt looks in its own resources only: the freedesktop
  // folders (XDG data folders, then the old ~/.icons) are where the installed themes are.
  QStringList paths = QIcon::themeSearchPaths();
  // The wanted folders go behind the paths Qt already has, in this order. With neither XDG
  // variable set and the home folder /home/a they are /home/a/.icons, /home/a/.local/share/icons,
  // /usr/local/share/icons and /usr/share/icons.
  QStringList wanted = {QDir::homePath() + "/.icons"};
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
  wanted << dataHome + "/icons";
  // XDG_DATA_DIRS is a list parted by colons. An empty part, as in "/a::/b", is skipped, since it
  // would otherwise become "/icons" at the root.
  for (const QString& folder :
       qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share").split(':'))
    if (!folder.isEmpty()) wanted << folder + "/icons";
  // Stays false when Qt knew every folder already; the search paths are then not set again.
  bool added = false;
  for (const QString& folder : wanted)
    if (!paths.contains(folder)) {
      paths << folder;
      added = true;
    }
  if (added) QIcon::setThemeSearchPaths(paths);
  // hicolor is the base theme that others fall back on and does not promise the standard action
  // icons, so it counts here as no theme at all. A real theme, such as one the desktop has set, is
  // kept.
  const QString theme = QIcon::themeName();
  if (theme.isEmpty() || theme == "hicolor") QIcon::setThemeName("Adwaita");
  // The fallback theme serves the icons that the current theme lacks, so it is set apart from the
  // theme itself.
  if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
    QIcon::setFallbackThemeName("Adwaita");
}

// Call it once for a window, before BuildMainMenu and BuildToolBar, which find the actions on the
// window by name. A second call would give each key two actions, and Qt triggers neither when a
// key is ambiguous. The window is the parent of the actions and deletes them; the returned vector,
// in table order, only points to them.
std::vector<QAction*> CreatePlovaneActions(QWidget* window) {
  EnsureIconTheme();
  // The names of all rows go in one request, empty ones included, so that the position of an icon
  // stays the position of its row.
  std::vector<QString> iconNames;
  for (const TActionEntry& entry : PlovaneActionTable()) iconNames.push_back(entry.icon);
  const std::vector<QIcon> icons = CachedThemeIcons(iconNames, kToolBarIconSize, ThemeIconCacheFile());
  std::vector<QAction*> actions;
  for (const TActionEntry& entry : PlovaneActionTable()) {
    auto* action = new QAction(QCoreApplication::translate("Actions", entry.caption), window);
    // The name is what FindAction compares, so it must not change later.
    action->setObjectName(entry.name);
    action->setProperty("Category", entry.category);
    // The number tells apart actions that differ only in direction: 1 for the next user, -1 for
    // the previous one, 0 elsewhere.
    action->setData(entry.tag);
    // Any key of the list triggers the action, and an empty list leaves it without one. A menu
    // shows the first, so Ctrl+Pause is shown for the stop command, not Esc.
    action->setShortcuts(entry.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // Tests for an empty text, not for a null pointer: hint must point to a string. Without a hint
    // Qt makes the tool tip from the caption, "About" from "&About...", and the status bar gets no
    // text.
    if (*entry.hint) {
      const QString hint = QCoreApplication::translate("Actions", entry.hint);
      action->setToolTip(hint);
      action->setStatusTip(hint);
    }
    // The action is not in the vector yet, so the size is the index of the current row: 0 for the
    // first.
    action->setIcon(icons[actions.size()]);
    // Nobody can have connected to the new action yet, so checking it here runs no handler.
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

// Looks only at the actions added to the window itself and gives the first whose name matches
// exactly, case included, or nullptr when there is none.
QAction* FindAction(const QWidget* window, const char* name) {
  for (QAction* action : window->actions())
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

// The menus take the window's own QAction objects, not copies, so an action disabled or checked
// once shows so in the menu and on the tool bar alike.
void BuildMainMenu(QMenuBar* menuBar, const QWidget* window) {
  for (const TMenuSpec& entry : PlovaneMenuTable()) {
    QMenu* menu = menuBar->addMenu(QCoreApplication::translate("Actions", entry.caption));
    for (const char* item : entry.items) {
      // Wrapped so that the characters are compared; a plain == on two const char* would compare
      // addresses.
      if (QLatin1String(item) == "-")
        menu->addSeparator();
      else
        menu->addAction(FindAction(window, item));
    }
  }
}

// Adds to what the tool bar already holds, so a second call on the same bar would repeat the
// separators.
void BuildToolBar(QToolBar* toolBar, const QWidget* window) {
  for (const char* item : PlovaneToolBarTable()) {
    if (QLatin1String(item) == "-")
      toolBar->addSeparator();
    else
      toolBar->addAction(FindAction(window, item));
  }
}
