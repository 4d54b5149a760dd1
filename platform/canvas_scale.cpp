#include "platform/canvas_scale.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChannels = 4;

// Where the centre of target pixel i falls in the source, in 65536ths of a
// source pixel, kept within the first and the last source pixel's centre.
int64_t sourcePosition(int i, int sourceSize, int targetSize) {
    const int64_t centre = ((2 * int64_t(i) + 1) * sourceSize * 65536) / (2 * int64_t(targetSize));
    const int64_t position = centre - 32768;
    return std::max<int64_t>(0, std::min<int64_t>(position, int64_t(sourceSize - 1) * 65536));
}

// The weight, 0 to 256, of the next pixel at a position.
uint16_t fractionWeight(int64_t position) {
    return static_cast<uint16_t>(((position & 0xffff) + 128) >> 8);
}

// a and b blended by w / 256, for each of `count` bytes; the loops are kept
// plain so that the compiler blends many bytes at once.
void blendBytes(const uint8_t* a, const uint8_t* b, unsigned w, uint8_t* out, int count) {
    const unsigned keep = 256 - w;
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>((a[i] * keep + b[i] * w) >> 8);
    }
}

void blendBytesEach(const uint8_t* a, const uint8_t* b, const uint16_t* w, uint8_t* out,
                    int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>((a[i] * (256u - w[i]) + b[i] * w[i]) >> 8);
    }
}

}  // namespace

bool LinearScaler::preparedFor(int sourceW, int sourceH, int targetW, int targetH) const {
    return sourceW == sourceW_ && sourceH == sourceH_ && targetW == targetW_ && targetH == targetH_;
}

void LinearScaler::prepare(int sourceW, int sourceH, int targetW, int targetH) {
    sourceW_ = std::max(1, sourceW);
    sourceH_ = std::max(1, sourceH);
    targetW_ = std::max(1, targetW);
    targetH_ = std::max(1, targetH);
    runs_.clear();
    columnWeights_.assign(static_cast<size_t>(targetW_) * kChannels, 0);
    for (int x = 0; x < targetW_; ++x) {
        const int64_t p = sourcePosition(x, sourceW_, targetW_);
        const int column = static_cast<int>(p >> 16);
        const uint16_t weight = fractionWeight(p);
        for (int c = 0; c < kChannels; ++c) {
            columnWeights_[static_cast<size_t>(x) * kChannels + c] = weight;
        }
        if (!runs_.empty() && runs_.back().source + runs_.back().length == column) {
            ++runs_.back().length;
        } else {
            runs_.push_back({x, 1, column});
        }
    }
    rowOf_.resize(static_cast<size_t>(targetH_));
    rowWeight_.resize(static_cast<size_t>(targetH_));
    for (int y = 0; y < targetH_; ++y) {
        const int64_t p = sourcePosition(y, sourceH_, targetH_);
        rowOf_[static_cast<size_t>(y)] = static_cast<int>(p >> 16);
        rowWeight_[static_cast<size_t>(y)] = fractionWeight(p);
    }
    blendedRow_.assign(static_cast<size_t>(sourceW_ + 1) * kChannels, 0);
}

void LinearScaler::scale(const void* source, int sourcePitch, void* target, int targetPitch) {
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(target);
    const int rowBytes = sourceW_ * kChannels;
    uint8_t* row = blendedRow_.data();
    for (int y = 0; y < targetH_; ++y) {
        const int upper = rowOf_[static_cast<size_t>(y)];
        const int lower = std::min(upper + 1, sourceH_ - 1);
        const unsigned w = rowWeight_[static_cast<size_t>(y)];
        const uint8_t* a = from + static_cast<size_t>(upper) * sourcePitch;
        if (w == 0) {
            std::memcpy(row, a, static_cast<size_t>(rowBytes));
        } else {
            blendBytes(a, from + static_cast<size_t>(lower) * sourcePitch, w, row, rowBytes);
        }
        // The last pixel once more, so that the right-hand neighbour of the
        // last column is itself.
        std::memcpy(row + rowBytes, row + rowBytes - kChannels, kChannels);
        uint8_t* out = to + static_cast<size_t>(y) * targetPitch;
        for (const Run& r : runs_) {
            const uint8_t* left = row + static_cast<size_t>(r.source) * kChannels;
            blendBytesEach(left, left + kChannels, &columnWeights_[static_cast<size_t>(r.x) * kChannels],
                           out + static_cast<size_t>(r.x) * kChannels, r.length * kChannels);
        }
    }
}
