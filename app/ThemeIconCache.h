// The tool bar's pictures without a search of the icon theme at every start: they are kept in
// one small file in the user's cache folder, and taken from the theme again (and the file
// written anew) when the theme, its index files, the names asked for, the size or the
// screen's pixel ratio differ from those the file was made for.
#pragma once

#include <QIcon>
#include <QString>
#include <vector>

// The icon of each theme name at size × size (times the screen's pixel ratio); an empty name,
// or one the theme does not have, gives an empty icon. cacheFile keeps them for the next start
// (written when the event loop next runs); when it cannot be read or written, the theme serves
// them and nothing else changes.
std::vector<QIcon> CachedThemeIcons(const std::vector<QString>& names, int size, const QString& cacheFile);

// The program's cache file: "plovane/theme-icons" in the user's cache folder.
QString ThemeIconCacheFile();
