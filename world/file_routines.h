// The game's own file input and output: reading an open file whole, and
// writing the progress file "Pelmox_config" in the program folder.
//
// The progress file is the player's save, so it is never rewritten in
// place: the kit writes the new text to a temporary file of its own beside
// it, flushes it to the disk, renames it over the old file and flushes the
// folder (KFileStore::ReplaceFile). A crash or a power cut at any moment,
// or another copy of the game saving at the same time, leaves either the
// old file or a new one, whole. The writing is done by the kit's writer
// thread (KSaveWriter), so that a save in the middle of play never holds
// the frame; the program's end waits for it.
#pragma once
#include <cstddef>
#include <string>

// The name of the progress file in the program folder.
constexpr const char* kProgressFileName = "Pelmox_config";

// The most that readWholeFile reads: far above any progress text, and a
// bound on what a huge or endless file can cost.
constexpr size_t kReadLimit = 64 * 1024;

// Reads the open descriptor (KFileStore) to its end and closes it. Returns
// the bytes read as one zero-terminated heap text (calloc'd, grown by
// realloc 1024 bytes a chunk); each chunk is appended up to its first zero
// byte. A read that fails ends the text as the end of the file would. Stops
// after kReadLimit bytes, with one line on the standard error when the file
// goes on. The caller frees the text. Null only when memory cannot be had
// (the descriptor is closed then too).
char* readWholeFile(int fd);

// Hands the text to the kit as the new content of "Pelmox_config" in the
// program folder, without its end zero and without a line end; logs
// "WriteToFile : <path>". The file is replaced whole, or left exactly as it
// was when that cannot be done (folder not writable, disk full, the file
// read-only, a folder in its place). True when the save is on its way and
// the latest save that has finished went through; false when that latest
// save failed (headless, saves are waited for, so it is this very save).
bool WriteToFile(const char* text);

// Waits until every save handed over is on the disk or has failed; false
// when the latest one failed.
bool waitForSaves();

// "<path>: <reason>" of the latest failed save, the first time it is asked
// for in a run of failing saves; "" otherwise (a save that goes through
// ends the run).
std::string saveFailureToReport();
