// The program's own folders beside its executable: where the hand-in programs, the help page
// and the site settings live. Installed (the executable in <prefix>/bin beside
// <prefix>/lib/plovane) they are the standard places below the prefix; run from the build
// tree, the executable's own folder stands in for all three.
#pragma once

#include <string>

// Whether the running program is an installed one (ProgramFile() in <prefix>/bin, with
// <prefix>/lib/plovane beside it).
bool RunsInstalled();
// The hand-in programs: <prefix>/lib/plovane, or the executable's folder. No final separator.
std::string ProgramLibraryFolder();
// The help page and other data: <prefix>/share/plovane, or the executable's folder.
std::string ProgramDataFolder();
// The administrator's site settings, which the store otherwise reads next to the executable:
// /etc/plovane for a prefix that is a "usr" folder (<root>/usr gives <root>/etc/plovane, so
// an install below a DESTDIR keeps its shape), <prefix>/etc/plovane for any other prefix,
// or the executable's folder.
std::string ProgramSiteFolder();
