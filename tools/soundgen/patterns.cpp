/*
 * Turns compact text into timed notes appended to a Track. Note steps, drum grids, chords and
 * figures are read from left to right, each entry moving a beat counter on by a fixed amount,
 * while a hold lengthens notes already written. Chord symbols are first reduced to pitch classes,
 * which are then placed at or above a given low note. Existing notes are not sorted or removed, so
 * several calls can layer parts on one track.
 */
#include "tools/soundgen/patterns.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace soundgen {

namespace {

// A bar sign is dropped only when it stands alone between spaces: "a5|" stays one token, which
// noteNumber rejects.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string t;
    while (in >> t)
        if (t != "|") result.push_back(t);
    return result;
}

int pitchClass(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c':
        return 0;
    case 'd':
        return 2;
    case 'e':
        return 4;
    case 'f':
        return 5;
    case 'g':
        return 7;
    case 'a':
        return 9;
    case 'b':
        return 11;
    default:
        return -1;
    }
}

}  // namespace

int noteNumber(const std::string& name) {
    if (name.empty()) return -1;
    int n = pitchClass(name[0]);
    if (n < 0) return -1;
    size_t pos = 1;
    // The letter is already taken, so a 'b' here is a flat: "bb5" goes from 11 to 10, then gives
    // (5 + 1) * 12 + 10 = 82.
    for (; pos < name.size() && (name[pos] == '#' || name[pos] == 'b'); ++pos) n += name[pos] == '#' ? 1 : -1;
    // The octave is required, so "f#" alone is not a note.
    if (pos == name.size()) return -1;
    int octave = 0;
    for (; pos < name.size(); ++pos) {
        if (!std::isdigit(static_cast<unsigned char>(name[pos]))) return -1;
        octave = octave * 10 + (name[pos] - '0');
    }
    return (octave + 1) * 12 + n;
}

double addSteps(Track& track, double beat, double step, const std::string& text, double velocity, int transpose) {
    NoteEvent* open = nullptr;
    for (const std::string& t : tokens(text)) {
        if (t == ".") {
            // With no open note, at the start of the text or after a rest, a hold just passes a
            // step of silence.
            if (open) open->length += step;
        } else if (t == "-") {
            open = nullptr;
        } else {
            int n = noteNumber(t);
            if (n < 0) {
                // An unreadable token acts as a rest, so the notes after it keep their place.
                open = nullptr;
            } else {
                track.notes.push_back({beat, step, static_cast<double>(n + transpose), velocity});
                // Taken afresh after each push_back, since a growing vector can move its notes.
                open = &track.notes.back();
            }
        }
        beat += step;
    }
    return beat;
}

double addHits(Track& track, double beat, double step, const std::string& text, double note) {
    for (char c : text) {
        if (c == ' ' || c == '|') continue;
        double v = c == 'X' ? 1.0 : c == 'x' ? 0.8 : c == 'o' ? 0.5 : 0.0;
        if (v > 0.0) track.notes.push_back({beat, step, note, v});
        beat += step;
    }
    return beat;
}

std::vector<int> chordClasses(const std::string& symbol) {
    size_t pos = 0;
    int root = pitchClass(symbol.empty() ? ' ' : symbol[0]);
    if (root < 0) return {};
    pos = 1;
    while (pos < symbol.size() && (symbol[pos] == '#' || symbol[pos] == 'b')) {
        root += symbol[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Keeps the root in 0..11 when a flat goes below C: "Cb" gives -1, then 11.
    root = (root + 12) % 12;
    std::string q = symbol.substr(pos);
    std::vector<int> iv;
    auto has = [&](const char* s) { return q.rfind(s, 0) == 0; };
    // Tests match prefixes, so longer suffixes must come before the shorter ones they begin with:
    // "m" placed first would also catch "maj7", "m7b5" and "m9". An unknown suffix ends as a major
    // triad.
    if (has("maj7"))
        iv = {0, 4, 7, 11};
    else if (has("m7b5"))
        iv = {0, 3, 6, 10};
    else if (has("m9"))
        iv = {0, 3, 7, 10, 14};
    else if (has("m7"))
        iv = {0, 3, 7, 10};
    else if (has("madd9"))
        iv = {0, 3, 7, 14};
    else if (has("dim"))
        iv = {0, 3, 6, 9};
    else if (has("aug"))
        iv = {0, 4, 8};
    else if (has("sus2"))
        iv = {0, 2, 7};
    else if (has("sus4"))
        iv = {0, 5, 7};
    else if (has("add9"))
        iv = {0, 4, 7, 14};
    else if (has("9"))
        iv = {0, 4, 7, 10, 14};
    else if (has("7"))
        iv = {0, 4, 7, 10};
    else if (has("m"))
        iv = {0, 3, 7};
    else if (has("6"))
        iv = {0, 4, 7, 9};
    else
        iv = {0, 4, 7};
    // Kept in the order of iv, because addFigure picks the third, fifth and fourth tone by index.
    std::vector<int> classes;
    for (int i : iv) classes.push_back((root + i) % 12);
    return classes;
}

std::vector<int> voiceChord(const std::string& symbol, int low) {
    std::vector<int> notes;
    for (int pc : chordClasses(symbol)) {
        // The second % is needed because C++ remainders can be negative: A (9) above 48 gives -39
        // % 12 = -3, then 9, so note 57. "Am" from 48 becomes 48, 52, 57, with the root on top.
        int n = low + ((pc - low) % 12 + 12) % 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

double addChords(Track& track, double beat, double beatsEach, const std::string& symbols, int low, double velocity,
                 double holdFraction) {
    std::string previous;
    size_t first = track.notes.size();  // the notes of the chord sounding now
    for (const std::string& s : tokens(symbols)) {
        // A repeat adds the full beatsEach, so the gap left by holdFraction comes only at the end:
        // two beats at 0.9, given four times, last 1.8 + 6 = 7.8 beats.
        if (s == previous && s != "-") {
            // The same chord again is held on rather than struck anew.
            for (size_t i = first; i < track.notes.size(); ++i) track.notes[i].length += beatsEach;
        } else {
            first = track.notes.size();
            if (s != "-")
                for (int n : voiceChord(s, low))
                    track.notes.push_back({beat, beatsEach * holdFraction, static_cast<double>(n), velocity});
        }
        previous = s;
        beat += beatsEach;
    }
    return beat;
}

double addFigure(Track& track, double beat, double beatsEach, const std::string& symbols, double step,
                 const std::string& figure, int low, double velocity) {
    std::vector<std::string> fig = tokens(figure);
    for (const std::string& s : tokens(symbols)) {
        std::vector<int> classes = chordClasses(s);
        if (classes.empty()) {
            beat += beatsEach;
            continue;
        }
        int root = low + ((classes[0] - low) % 12 + 12) % 12;
        auto above = [&](int pc) { return root + ((pc - root) % 12 + 12) % 12; };
        std::vector<int> voiced = voiceChord(s, low);
        // Reset for each chord, so a hold cannot carry a note over a chord change.
        NoteEvent* open = nullptr;
        int steps = static_cast<int>(beatsEach / step + 0.5);
        for (int k = 0; k < steps; ++k) {
            // The figure starts again with each chord and is cut or repeated to fill it; it needs
            // at least one token.
            const std::string& t = fig[k % fig.size()];
            double at = beat + k * step;
            int n = -1;
            if (t == ".") {
                if (open) open->length += step;
                continue;
            }
            if (t == "1")
                n = root;
            else if (t == "3" && classes.size() > 1)
                n = above(classes[1]);
            else if (t == "5" && classes.size() > 2)
                n = above(classes[2]);
            else if (t == "7")
                n = classes.size() > 3 ? above(classes[3]) : root + 12;
            else if (t == "8")
                n = root + 12;
            else if (t.size() >= 2 && t[0] == 'i') {
                int idx = t[1] - '0';
                int count = static_cast<int>(voiced.size());
                // Indexes past the last tone climb by octaves: "i4" on a triad is 4 % 3 = 1, the
                // second tone, 12 semitones up.
                n = voiced[idx % count] + 12 * (idx / count);
            }
            if (n < 0) {
                open = nullptr;
                continue;
            }
            track.notes.push_back({at, step, static_cast<double>(n), velocity});
            open = &track.notes.back();
        }
        beat += beatsEach;
    }
    return beat;
}

double repeatHits(Track& track, double beat, int bars, double step, const std::string& bar, double note,
                  int beatsPerBar) {
    // Each bar is placed from its number, not from what addHits returns, so a grid of the wrong
    // length cannot shift later bars.
    for (int b = 0; b < bars; ++b) addHits(track, beat + b * beatsPerBar, step, bar, note);
    return beat + bars * beatsPerBar;
}

}  // namespace soundgen
