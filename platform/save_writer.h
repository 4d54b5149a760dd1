// The kit's writer of saves: a thread of its own that replaces files with
// the texts handed to it, so that a frame that saves never waits for the
// disk. The game's own code stays on its one thread and only hands texts
// over and asks how the saves went.
#pragma once
#include <string>

class KSaveWriter {
public:
    // Hands the text over as the new content of the file at `path` and
    // returns at once; the writer replaces the file with it as soon as it
    // can (KFileStore::ReplaceFile). A text for a file whose previous text
    // is still waiting takes its place: only the newest is written. Before
    // its first save to a file, the writer removes the temporary files that
    // ended copies of the game left beside it.
    static void Save(const char* path, const char* text);

    // Waits until every text handed over has been written or has failed.
    // The program's end waits here (after the frame loop, at the title's
    // quit and at exit), so that nothing handed over is lost.
    static void WaitForSaves();

    // True when the latest save that has finished failed.
    static bool LastSaveFailed();

    // The failure of the latest finished save, the first time it is asked
    // for in a run of failing saves: true with the file's path and the
    // error (as for KFileStore::DescribeError); false when the latest save
    // went through or its run of failures was already taken. A save that
    // goes through ends the run.
    static bool TakeFailureToReport(std::string* path, int* error);
};

// Headless reset: waits for the saves, forgets their failures and which
// files were swept, and puts the headless file settings back.
void resetSaveWriter();
