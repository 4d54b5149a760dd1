// artgen OUTPUT_FOLDER FONT_FOLDER PICTURE...
// Draws each named picture of the game and writes it into the output folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "pictures.h"
#include "text.h"
#include "tools/common/program_files.h"

namespace {

struct Entry {
    const char* name;
    int width, height;
    Image (*draw)();
};

// Every picture of the program folder's list, with its drawing routine:
// draw<id> of pictures.h for each line.
const Entry kPictures[] = {
#define PELMOX_PICTURE(id, file, width, height) {file, width, height, draw##id},
#include "tools/common/program_files.def"
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER FONT_FOLDER PICTURE...\n");
        return 2;
    }
    setFontFolder(argv[2]);
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const Entry* found = nullptr;
        for (const Entry& e : kPictures)
            if (std::strcmp(e.name, argv[i]) == 0) found = &e;
        if (!found) {
            std::fprintf(stderr, "artgen: no picture named %s\n", argv[i]);
            ++failures;
            continue;
        }
        Image img = found->draw();
        if (img.width() != found->width || img.height() != found->height) {
            std::fprintf(stderr, "artgen: %s is drawn %d x %d; the game is laid out for %d x %d\n", found->name,
                         img.width(), img.height(), found->width, found->height);
            ++failures;
            continue;
        }
        if (!img.savePng(std::string(argv[1]) + "/" + found->name)) ++failures;
    }
    return failures ? 1 : 0;
}
