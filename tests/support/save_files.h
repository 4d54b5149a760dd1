// Helpers for the tests of the progress file and the kit's safe saves:
// files read and written byte for byte, the temporary files that a save
// can leave beside its file, and a process number that no process has.
#pragma once
#include <string>
#include <vector>

namespace savefiles {

void writeBytes(const std::string& path, const std::string& bytes);
// The whole content; "" when the file cannot be read.
std::string readBytes(const std::string& path);

// The names in the file's folder that start with the file's name and a dot
// (the temporary files of its saves, ours and earlier versions' alike).
std::vector<std::string> temporariesBeside(const std::string& path);

// The process number of a child that has ended and been reaped: no process
// has it (until the system hands it out again, long after a test).
long endedProcess();

// The file's permission bits; -1 when it cannot be looked at.
int modeOf(const std::string& path);

// A death test in the "threadsafe" style runs the whole test again in a new
// process, with a temporary folder of its own. This names the folder of
// the test that started it, so that the new process saves where that test
// looks afterwards: made in the first process it holds that test's folder,
// made again in the new process it holds the same one.
class FolderOfTheFirstProcess {
public:
    explicit FolderOfTheFirstProcess(const std::string& myFolder);
    ~FolderOfTheFirstProcess();
    const std::string& folder() const { return folder_; }
    // True in the new process; its own folder is then of no use and removed.
    bool inNewProcess() const { return !owner_; }

private:
    std::string folder_;
    bool owner_ = false;
};

}  // namespace savefiles
