#pragma once

// `tinkora-offline --install-for-everyone [--source DIR]`: an administrator installs or updates the
// dependency set in the computer's shared folder (base/shared_set.h), for every account, without
// a window, with the same downloads, kit copies, checks and swaps as the screen's "Download".
namespace install_for_everyone {

// The whole command. Refuses, changing nothing, without an administrator's rights, and while a
// server of any account may use the shared set; installs nothing when the shared set is current;
// otherwise installs the set the settings name and writes the shared record last. Returns the exit
// status: 0 when the shared set is installed and current, 1 on failure (told in one sentence on
// standard error; the set installed before stays whole). Needs a QCoreApplication and runs its
// loop.
int runCommand();

} // namespace install_for_everyone
