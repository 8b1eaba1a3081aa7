// The main window's action table: every command with its caption, category, shortcuts, hint
// and tool bar picture, and the main menu and tool bar made from it. The window connects the
// handlers; the actions themselves only carry what the user sees and the keys that run them.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QString>
#include <QToolBar>
#include <QWidget>
#include <vector>

struct TActionEntry {
  const char* name;
  const char* category;
  const char* caption;
  QList<QKeySequence> keys;
  const char* hint;  // tool tip and status tip; empty for none
  const char* icon;  // freedesktop icon name; empty for none
  bool checked;      // a toggle, checked at start
  int tag;
};

// Every action of the window in the order of the table.
const std::vector<TActionEntry>& PlovaneActionTable();

// The menus and the tool bar as lists of action names; "-" is a separator.
struct TMenuSpec {
  const char* caption;
  std::vector<const char*> items;
};
const std::vector<TMenuSpec>& PlovaneMenuTable();
const std::vector<const char*>& PlovaneToolBarTable();

// The size of the tool bar's pictures, which the menus show too.
constexpr int kToolBarIconSize = 16;

// Makes the desktop's icon theme serve the pictures; when the desktop names none (a bare
// session, the offscreen platform), the installed Adwaita theme does.
void EnsureIconTheme();

// Creates one QAction per table row on window (its parent), named after the row, with its
// shortcuts working anywhere in the window.
std::vector<QAction*> CreatePlovaneActions(QWidget* window);
// The action of that name among window's actions; null when there is none.
QAction* FindAction(const QWidget* window, const char* name);
void BuildMainMenu(QMenuBar* menuBar, const QWidget* window);
void BuildToolBar(QToolBar* toolBar, const QWidget* window);
