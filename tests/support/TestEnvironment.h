// Moves the settings store and the XDG folders of the test process into a temporary folder,
// so that no test reads or writes the user's own settings, and fixes the language (English).
// Called first by both test mains.
#pragma once

void RelocateTestEnvironment();
