// The program's look: the desktop's own style for the whole program, with one change: the
// pictures of the tool bar's and the menu bar's overflow buttons are drawn instead of read from
// image files. The first image file a program reads loads every image decoder installed, which
// cost a start more than building the rest of the window; nothing else the window shows at
// start is an image file. And the program's own icon, for its title bars and the task bar: Qt's
// SVG icon engine draws it without the image decoders.
#pragma once

#include <QIcon>

// Call once, after the application object exists and before the first window is made.
void UseProgramStyle();

// The program's icon (the SVG installed with it, built into the program), drawn by Qt's SVG
// plugin at any size; without the plugin it draws nothing.
QIcon ProgramIcon();
