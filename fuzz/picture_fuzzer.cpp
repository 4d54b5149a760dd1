// A picture file as the game loads every picture: through the kit's
// LoadImageFile, high quality and with its alpha channel. Any bytes load or
// are refused; a loaded picture has a size and its pixels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "platform/graphic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::useHeadlessKit();
    const std::string path = fuzz::writeInputFile("picture.png", data, size);

    KGraphic* picture = MakePicture();
    if (picture->LoadImageFile(path.c_str(), true, true)) {
        FUZZ_CHECK(picture->Loaded());
        FUZZ_CHECK(picture->Width() > 0 && picture->Height() > 0);
    } else {
        FUZZ_CHECK(!picture->Loaded());
    }
    delete picture;
    return 0;
}
