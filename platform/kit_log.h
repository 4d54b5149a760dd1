// The kit-call log of headless mode: every kit operation the game makes is
// appended as it is made (even those that draw nothing), while recording.
#pragma once
#include <initializer_list>

// Appends one call; `name` is the file name of the picture or clip, or null.
void logKitCall(const char* op, const char* name, std::initializer_list<double> args);

// The file name part of a path ("a/b/c.png" gives "c.png").
const char* fileNamePart(const char* path);
