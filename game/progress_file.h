// The end of the progress file's saves, for the ends of the program.
#pragma once

// Waits until the last save of the progress file is on the disk, and
// reports it when it failed (once for a run of failed saves, as the saves
// themselves do).
void finishSaving();
