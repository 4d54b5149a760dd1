// The game's own file input and output: reading an open file whole, and
// writing the progress file "Pelmox_config" in the program folder.
//
// The progress file is the player's save, so it is never rewritten in
// place: the new text goes to a temporary file beside it ("Pelmox_config.tmp"),
// is flushed to the disk and then renamed over the old file. A crash or a
// power cut at any moment leaves either the old file or the new one, whole.
#pragma once
#include <string>

// The name of the progress file in the program folder.
constexpr const char* kProgressFileName = "Pelmox_config";

// Reads the open descriptor to its end and closes it. Returns the bytes read
// as one zero-terminated heap text (calloc'd, grown by realloc 1024 bytes a
// chunk); each chunk is appended up to its first zero byte. A read that
// fails ends the text as the end of the file would. The caller frees it.
// Null only when memory cannot be had (the descriptor is closed then too).
char* readWholeFile(int fd);

// Replaces the content of "Pelmox_config" in the program folder with the
// text, without its end zero and without a line end; logs
// "WriteToFile : <path>". False when the new content could not be written
// whole (folder not writable, disk full, the file read-only): the earlier
// file is then left exactly as it was.
bool WriteToFile(const char* text);

// --- The two halves of the safe replacement, for WriteToFile and tests ----
// The temporary file that a replacement of `path` writes first.
std::string temporaryFileFor(const std::string& path);
// Writes the text whole into the temporary file of `path` and flushes it to
// the disk. False on any failure, with no temporary file left behind.
bool writeTemporaryFile(const std::string& path, const char* text);
// Renames the temporary file of `path` over `path` and flushes the folder.
// False (and the temporary file removed) when the rename fails.
bool commitTemporaryFile(const std::string& path);
