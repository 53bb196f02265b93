// Writes the menus' sounds as 16-bit mono PCM: the title music, a slow pad over four chords with a bell arpeggio above
// it, 28 seconds in all, and the soft tick of a button under the pointer. Everything is computed from the notes below,
// so the files are the same on every run.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "bake/common/recipe.h"

namespace {

constexpr int kSampleRate = 22050;
constexpr double kSeconds = 28;
constexpr double kBarSeconds = 6;  ///< One chord: the titles change card every six seconds.
constexpr double kTwoPi = 2 * std::numbers::pi;

/// Semitones from A3 (220 Hz): A minor, F major, C major, G major.
constexpr int kChords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
/// Steps of the arpeggio over each chord: chord tones an octave or two up.
constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};

double Frequency(int semitonesFromA3) { return 220 * std::pow(2.0, semitonesFromA3 / 12.0); }

/// A soft pad: three slightly detuned sines for each chord tone, swelling in and out over the bar.
double Pad(double t) {
    const int bar = static_cast<int>(t / kBarSeconds);
    const double inBar = t - bar * kBarSeconds;
    const double swell = std::sin(std::numbers::pi * inBar / kBarSeconds);
    double sum = 0;
    for (int tone : kChords[bar % 4]) {
        const double f = Frequency(tone - 12);
        for (double detune : {-0.15, 0.0, 0.15}) sum += std::sin(kTwoPi * (f + detune) * t);
    }
    return 0.05 * swell * swell * sum;
}

/// Bell notes, eight to the bar, each struck and fading.
double Bells(double t) {
    constexpr double kStep = kBarSeconds / 8;
    const int step = static_cast<int>(t / kStep);
    const double since = t - step * kStep;
    const int bar = step / 8;
    const int tone = kChords[bar % 4][kArpeggio[step % 8]] + (step % 8 >= 4 ? 24 : 12);
    const double f = Frequency(tone);
    const double decay = std::exp(-3.5 * since);
    return 0.12 * decay * (std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t));
}

/// The tick: a short knock of two partials, struck in half a millisecond so that it does not pop, gone in 30 ms.
constexpr double kClickSeconds = 0.03;
double Click(double t) {
    const double strike = std::min(1.0, t / 0.0005);
    const double decay = std::exp(-t / 0.0045);
    return 0.3 * strike * decay * (std::sin(kTwoPi * 1750 * t) + 0.35 * std::sin(kTwoPi * 3900 * t));
}

/// Fades in over two seconds and out over the last four.
double Envelope(double t) { return std::min({1.0, t / 2, (kSeconds - t) / 4}); }

void WriteLittleEndian(std::ofstream& file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

void WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream file(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    WriteLittleEndian(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    WriteLittleEndian(file, 16, 4);  // the format chunk's size
    WriteLittleEndian(file, 1, 2);   // PCM
    WriteLittleEndian(file, 1, 2);   // mono
    WriteLittleEndian(file, kSampleRate, 4);
    WriteLittleEndian(file, kSampleRate * 2, 4);
    WriteLittleEndian(file, 2, 2);
    WriteLittleEndian(file, 16, 2);
    file.write("data", 4);
    WriteLittleEndian(file, dataBytes, 4);
    for (std::int16_t sample : samples) WriteLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
}

/// `seconds` of `sound`, softly limited.
template <class Sound>
std::vector<std::int16_t> Render(double seconds, Sound sound) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        samples[i] = static_cast<std::int16_t>(std::lround(std::tanh(sound(t)) * 30000));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        WriteWave(folders.output / "titles.wav",
                  Render(kSeconds, [](double t) { return Envelope(t) * (Pad(t) + Bells(t)); }));
        WriteWave(folders.output / "click.wav", Render(kClickSeconds, Click));
    });
}
