// Shows the settings store's write errors to the user: each one in a message box with
// "Yes to All" (stop showing them) and "Cancel", until the user chooses "Yes to All"; and, once
// in a run, a value that reached none of the user's own settings files.
#pragma once

class TIniReadOrder;

void AskStoreErrorsInMessageBoxes(TIniReadOrder& store);
