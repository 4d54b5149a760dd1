// A picture file as the game loads every picture: through the kit's
// LoadImageFile, high quality and with its alpha channel, checked by its
// header and decoded beside the caller. Any bytes load or are refused; a
// loaded picture has the size of its header, and its first draw, which waits
// for the decode, leaves it loaded exactly when its file decodes. Each input
// ends its frame with a present, as the game's frames do, so that the next
// input is read from its own file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/graphic.h"
#include "platform/png_io.h"
#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    static KWindow* window = [] {
        KWindow* w = MakeWindow(0, 1024, 768);
        if (!w->OpenWindow(1024, 768, -1, false, "PELMOX")) fuzz::broken("no headless canvas");
        return w;
    }();
    const std::string path = fuzz::writeInputFile("picture.png", data, size);

    KGraphic* picture = MakePicture();
    if (picture->LoadImageFile(path.c_str(), true, true)) {
        FUZZ_CHECK(picture->Loaded());
        const int width = picture->Width(), height = picture->Height();
        FUZZ_CHECK(width > 0 && height > 0 && width <= kLargestPictureSide && height <= kLargestPictureSide);
        std::vector<uint32_t> rgba;
        int w = 0, h = 0;
        std::string error;
        const bool decodes = readPng(path.c_str(), rgba, w, h, error);
        picture->DrawRegion(0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, false, false);
        FUZZ_CHECK(picture->Loaded() == decodes);
        FUZZ_CHECK(picture->Width() == (decodes ? width : 0));
    } else {
        FUZZ_CHECK(!picture->Loaded());
    }
    delete picture;
    window->PresentFrame(true, true);
    return 0;
}
