// Linear scaling of the canvas into the window on the software path, for
// the sizes at which the scale is not a whole number: every channel of a
// four-byte pixel blended from the two nearest source columns and rows,
// pixel centres on pixel centres, weights in 256ths. Where the window is
// larger than the canvas most output pixels take consecutive source pixels,
// and those runs are blended many channels at once.
#pragma once
#include <cstdint>
#include <vector>

class LinearScaler {
public:
    // Prepares to scale pictures of sourceW x sourceH pixels to
    // targetW x targetH (all at least 1).
    void prepare(int sourceW, int sourceH, int targetW, int targetH);
    bool preparedFor(int sourceW, int sourceH, int targetW, int targetH) const;

    // Scales `source` into `target` (four bytes a pixel; pitches in bytes).
    void scale(const void* source, int sourcePitch, void* target, int targetPitch);

private:
    struct Run {
        int x;       // first target column
        int length;  // target columns in the run
        int source;  // source column of its first pixel; the next ones follow
    };
    int sourceW_ = 0, sourceH_ = 0, targetW_ = 0, targetH_ = 0;
    std::vector<Run> runs_;
    std::vector<uint16_t> columnWeights_;  // per target column and channel: weight of the right pixel
    std::vector<int> rowOf_;               // per target row: the upper source row
    std::vector<uint16_t> rowWeight_;      // per target row: weight of the lower row
    std::vector<uint8_t> blendedRow_;      // the two source rows blended, one pixel longer
};
