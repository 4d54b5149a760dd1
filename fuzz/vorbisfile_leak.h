// Included by the fuzz targets that open Ogg files, once each.
//
// libvorbisfile 1.3.7 (Debian 12) loses memory when a damaged chained file
// fails to open: the serial number list and the stream headers of a link,
// dropped when a later link does not read. The failed open clears the file
// record itself, so nothing is left for the kit to free. The leak checker is
// told to pass over blocks allocated inside libvorbisfile and libvorbis;
// the buffers that libogg allocates for an open file (and so a file the kit
// forgets to close) still stop the run, as does every other leak.
#pragma once

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\n"
           "leak:libvorbis.so\n";
}
