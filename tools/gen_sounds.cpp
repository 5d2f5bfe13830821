// Synthesises the game's sounds and writes them as 16-bit 44.1 kHz WAV files:
//   gen_sounds <output folder>
// Everything is made from sines, a few harmonics, envelopes and filtered noise, from a fixed random seed,
// so every build produces the same files. Loops are built periodic (every event and filter wraps around
// the loop length), so they repeat without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
constexpr double PeakTarget = 0.7079; // -3 dBFS

// --- small helpers ------------------------------------------------------------------------------------

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Noise() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// RBJ biquad.
class Biquad {
public:
    static Biquad LowPass(double freq, double q) { return Make(freq, q, 0); }
    static Biquad HighPass(double freq, double q) { return Make(freq, q, 1); }
    static Biquad BandPass(double freq, double q) { return Make(freq, q, 2); }
    double Process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    static Biquad Make(double freq, double q, int kind) {
        Biquad f;
        const double w = TwoPi * freq / Rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0, b1, b2;
        if (kind == 0) {
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
        } else if (kind == 1) {
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
        } else {
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
        }
        const double a0 = 1 + alpha;
        f.b0_ = b0 / a0;
        f.b1_ = b1 / a0;
        f.b2_ = b2 / a0;
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sine by table lookup, for the long music render.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= Size; ++i)
            table_[i] = std::sin(TwoPi * i / Size);
    }
    // `phase` in cycles.
    double operator()(double phase) const {
        double p = phase - std::floor(phase);
        double x = p * Size;
        int i = static_cast<int>(x);
        double f = x - i;
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr int Size = 8192;
    std::array<double, Size + 1> table_{};
};

const SineTable& Sin() {
    static SineTable table;
    return table;
}

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack then exponential decay; t in seconds.
double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    double a = t < attack ? t / attack : 1.0;
    return a * std::exp(-t / decay);
}

// 1 until the last `tail` seconds of a note of `length` seconds, then a raised-cosine fall to exactly 0,
// so no note ever stops on a step.
double EndFade(double t, double length, double tail) {
    if (t >= length) return 0;
    if (t <= length - tail) return 1;
    return (1 + std::cos(Pi * (t - (length - tail)) / tail)) / 2;
}

// A mono or stereo sound being built.
struct Sound {
    std::string name;
    int channels = 1;
    bool loop = false;
    std::vector<double> left, right;

    Sound(std::string n, double seconds, int ch, bool looping)
        : name(std::move(n)), channels(ch), loop(looping),
          left(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0),
          right(ch == 2 ? left.size() : 0, 0.0) {}
    std::size_t size() const { return left.size(); }
    // Adds a sample at index i; a loop wraps indexes around its length so tails ring into its start.
    void Add(long long i, double l, double r) {
        const long long n = static_cast<long long>(left.size());
        if (loop)
            i = ((i % n) + n) % n;
        else if (i < 0 || i >= n)
            return;
        left[static_cast<std::size_t>(i)] += l;
        if (channels == 2) right[static_cast<std::size_t>(i)] += r;
    }
    void AddMono(long long i, double v) { Add(i, v, v); }
};

// Fades the very end of a one-shot to zero so it never stops on a step.
void FadeEnd(Sound& s, double seconds) {
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * Rate));
    for (std::size_t k = 0; k < n; ++k) {
        const double g = static_cast<double>(k) / n;
        const std::size_t i = s.size() - 1 - k;
        s.left[i] *= g;
        if (s.channels == 2) s.right[i] *= g;
    }
}

void Normalize(Sound& s) {
    double peak = 0;
    for (double v : s.left)
        peak = std::max(peak, std::abs(v));
    for (double v : s.right)
        peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    const double g = PeakTarget / peak;
    for (double& v : s.left)
        v *= g;
    for (double& v : s.right)
        v *= g;
}

// Noise that repeats exactly every `n` samples, filtered by `filter` (run twice round the loop so the
// filter's memory at the start matches its end).
template <class Filter> std::vector<double> PeriodicNoise(std::size_t n, Random& rng, Filter filter) {
    std::vector<double> white(n);
    for (double& v : white)
        v = rng.Noise();
    std::vector<double> out(n);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i)
            out[i] = filter(white[i]);
    return out;
}

// A smooth random control curve over a loop: `points` random values in [lo, hi], joined by cosine
// interpolation, wrapping round.
std::vector<double> PeriodicCurve(std::size_t n, int points, double lo, double hi, Random& rng) {
    std::vector<double> knots(static_cast<std::size_t>(points));
    for (double& k : knots)
        k = rng.Range(lo, hi);
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) * points / n;
        const int k = static_cast<int>(x);
        const double f = x - k;
        const double a = knots[static_cast<std::size_t>(k % points)];
        const double b = knots[static_cast<std::size_t>((k + 1) % points)];
        const double w = (1 - std::cos(Pi * f)) / 2;
        out[i] = a + (b - a) * w;
    }
    return out;
}

// A bubble: a decaying sine whose pitch rises (the sound of an air pocket closing in water).
void Bubble(Sound& s, double start, double f0, double rise, double riseTime, double decay, double amp) {
    const long long begin = std::llround(start * Rate);
    const long long length = std::llround(decay * 7 * Rate);
    double phase = 0;
    for (long long k = 0; k < length; ++k) {
        const double t = static_cast<double>(k) / Rate;
        const double f = f0 * (1 + rise * (1 - std::exp(-t / riseTime)));
        phase += f / Rate;
        s.AddMono(begin + k,
                  amp * Pluck(t, 0.0015, decay) * EndFade(t, decay * 7, decay * 2) * std::sin(TwoPi * phase));
    }
}

// --- the sounds -------------------------------------------------------------------------------------------

// A short soft wooden "tock" for button presses.
Sound MakeClick() {
    Sound s("click", 0.08, 1, false);
    Random rng(11);
    Biquad hp = Biquad::HighPass(3000, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double f = 1250 * (1 + 0.45 * std::exp(-t / 0.004));
        phase += f / Rate;
        double v = Pluck(t, 0.0008, 0.016) * std::sin(TwoPi * phase);
        v += 0.22 * Pluck(t, 0.0008, 0.007) * std::sin(TwoPi * phase * 2.02);
        v += 0.25 * Pluck(t, 0.0003, 0.0015) * hp.Process(rng.Noise());
        s.left[i] = v;
    }
    FadeEnd(s, 0.01);
    Normalize(s);
    return s;
}

// Two soft falling notes (G5 then C5): going back.
Sound MakeBack() {
    Sound s("back", 0.24, 1, false);
    struct Note {
        double start, freq, decay, amp;
    };
    const Note notes[] = {{0.0, NoteHz(79), 0.045, 0.8}, {0.07, NoteHz(72), 0.07, 1.0}};
    for (const Note& n : notes) {
        double phase = 0;
        for (std::size_t i = static_cast<std::size_t>(n.start * Rate); i < s.size(); ++i) {
            const double t = static_cast<double>(i) / Rate - n.start;
            phase += n.freq * (1 - 0.03 * std::min(1.0, t / 0.08)) / Rate;
            const double tone = std::sin(TwoPi * phase) + 0.28 * std::sin(2 * TwoPi * phase) +
                                0.08 * std::sin(3 * TwoPi * phase);
            s.left[i] += n.amp * Pluck(t, 0.003, n.decay) * tone;
        }
    }
    FadeEnd(s, 0.02);
    Normalize(s);
    return s;
}

// A short burst of filtered noise from the start of the sound (a splash, a spray), added to the left
// channel.
void NoiseBurst(Sound& s, Biquad filter, std::uint64_t seed, double amp, double attack, double decay) {
    Random rng(seed);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        s.left[i] += amp * Pluck(t, attack, decay) * filter.Process(rng.Noise());
    }
}

// A drop falling into liquid: a rising "bloop", a smaller "plip" after it and a faint splash.
Sound MakeDrop() {
    Sound s("drop", 0.32, 1, false);
    Bubble(s, 0.0, 380, 2.2, 0.022, 0.035, 1.0);
    Bubble(s, 0.055, 900, 0.9, 0.015, 0.022, 0.3);
    NoiseBurst(s, Biquad::BandPass(3200, 1.2), 23, 0.12, 0.001, 0.018);
    FadeEnd(s, 0.03);
    Normalize(s);
    return s;
}

// A piece of fruit landing: a soft low thump with a juicy squish on top.
Sound MakeFruit() {
    Sound s("fruit", 0.36, 1, false);
    Random rng(37);
    Biquad lp = Biquad::LowPass(420, 0.7);
    Biquad squish = Biquad::BandPass(1300, 2.0);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double f = 72 + 115 * std::exp(-t / 0.028);
        phase += f / Rate;
        double v = Pluck(t, 0.002, 0.075) * std::sin(TwoPi * phase);
        v += 0.9 * Pluck(t, 0.001, 0.03) * lp.Process(rng.Noise());
        v += 0.22 * Pluck(t - 0.006, 0.004, 0.05) * squish.Process(rng.Noise());
        s.left[i] = v;
    }
    Bubble(s, 0.012, 260, 0.8, 0.02, 0.03, 0.25);
    FadeEnd(s, 0.04);
    Normalize(s);
    return s;
}

// Ice against glass: bright inharmonic partials, struck twice more softly as the cube settles.
Sound MakeIce() {
    Sound s("ice", 0.7, 1, false);
    Random rng(41);
    const double ratios[] = {1.0, 1.59, 2.38, 3.13, 4.21};
    const double amps[] = {1.0, 0.62, 0.42, 0.28, 0.18};
    const double decays[] = {0.16, 0.11, 0.08, 0.055, 0.035};
    struct Hit {
        double start, f0, amp;
    };
    const Hit hits[] = {{0.0, 2150, 1.0}, {0.085, 2480, 0.45}, {0.17, 2320, 0.2}};
    for (const Hit& h : hits) {
        Biquad hp = Biquad::HighPass(4000, 0.7);
        for (std::size_t i = static_cast<std::size_t>(h.start * Rate); i < s.size(); ++i) {
            const double t = static_cast<double>(i) / Rate - h.start;
            double v = 0;
            for (int p = 0; p < 5; ++p)
                v += amps[p] * Pluck(t, 0.0003, decays[p]) * std::sin(TwoPi * h.f0 * ratios[p] * t);
            v += 0.35 * Pluck(t, 0.0002, 0.0012) * hp.Process(rng.Noise());
            s.left[i] += h.amp * v;
        }
    }
    FadeEnd(s, 0.05);
    Normalize(s);
    return s;
}

// Liquid poured into a glass: a rushing stream with bubbles and a low gurgle; loops seamlessly.
Sound MakePourIn() {
    Sound s("pour_in", 3.0, 1, true);
    const std::size_t n = s.size();
    Random rng(53);
    Biquad bp1 = Biquad::BandPass(900, 0.6);
    Biquad lp1 = Biquad::LowPass(2600, 0.7);
    auto stream = PeriodicNoise(n, rng, [&](double x) { return lp1.Process(bp1.Process(x)); });
    Biquad lp2 = Biquad::LowPass(260, 0.9);
    auto gurgle = PeriodicNoise(n, rng, [&](double x) { return lp2.Process(x); });
    auto swell = PeriodicCurve(n, 12, 0.75, 1.0, rng);
    auto wobble = PeriodicCurve(n, 45, 0.3, 1.0, rng);
    for (std::size_t i = 0; i < n; ++i)
        s.left[i] = 0.8 * swell[i] * stream[i] + 1.3 * wobble[i] * gurgle[i];
    const int bubbles = 75;
    for (int b = 0; b < bubbles; ++b)
        Bubble(s, rng.Range(0.0, 3.0), rng.Range(420, 1300), rng.Range(0.2, 0.6), 0.02,
               rng.Range(0.012, 0.03), rng.Range(0.06, 0.2));
    Normalize(s);
    return s;
}

// Liquid running out over the rim: brighter trickling and splashing droplets; loops seamlessly.
Sound MakePourOut() {
    Sound s("pour_out", 3.0, 1, true);
    const std::size_t n = s.size();
    Random rng(67);
    Biquad bp1 = Biquad::BandPass(2300, 0.8);
    Biquad hp1 = Biquad::HighPass(700, 0.7);
    Biquad lp1 = Biquad::LowPass(6500, 0.7);
    auto trickle = PeriodicNoise(n, rng, [&](double x) { return lp1.Process(bp1.Process(hp1.Process(x))); });
    Biquad bp2 = Biquad::BandPass(600, 1.0);
    auto splatter = PeriodicNoise(n, rng, [&](double x) { return bp2.Process(x); });
    auto flutter = PeriodicCurve(n, 66, 0.35, 1.0, rng);
    auto swell = PeriodicCurve(n, 9, 0.7, 1.0, rng);
    for (std::size_t i = 0; i < n; ++i)
        s.left[i] = 0.6 * flutter[i] * swell[i] * trickle[i] + 0.45 * swell[i] * splatter[i];
    for (int d = 0; d < 130; ++d)
        Bubble(s, rng.Range(0.0, 3.0), rng.Range(1100, 2900), rng.Range(0.15, 0.5), 0.01,
               rng.Range(0.006, 0.016), rng.Range(0.05, 0.16));
    Normalize(s);
    return s;
}

// The drink is done: a bright rising arpeggio (C E G C) on bell tones, then a sparkling chord.
Sound MakeDrinkDone() {
    Sound s("drink_done", 1.8, 1, false);
    auto bell = [&](double start, double freq, double amp, double decay) {
        for (std::size_t i = static_cast<std::size_t>(start * Rate); i < s.size(); ++i) {
            const double t = static_cast<double>(i) / Rate - start;
            const double ph = TwoPi * freq * t;
            double v = std::sin(ph) * Pluck(t, 0.004, decay);
            v += 0.45 * std::sin(2 * ph) * Pluck(t, 0.003, decay * 0.5);
            v += 0.18 * std::sin(3.01 * ph) * Pluck(t, 0.002, decay * 0.3);
            v += 0.08 * std::sin(4.2 * ph) * Pluck(t, 0.001, decay * 0.15);
            s.left[i] += amp * v;
        }
    };
    const int arp[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        bell(0.1 * k, NoteHz(arp[k]), 0.55, 0.35 + 0.1 * k);
    const int chord[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k)
        bell(0.42 + 0.012 * k, NoteHz(chord[k]), 0.3, 0.7);
    FadeEnd(s, 0.12);
    Normalize(s);
    return s;
}

// --- the liquid demonstrations' sounds

// One puff of a jet: a short hiss of band-passed air with a low body under it. The jet demo restarts it
// every few hundredths of a second at a pitch that follows the pod's speed, so it is short and starts
// soft enough to overlap itself without clicks.
Sound MakeDemoJet() {
    Sound s("demo_jet", 0.22, 1, false);
    Random rng(71);
    Biquad air = Biquad::BandPass(1800, 0.9);
    Biquad body = Biquad::LowPass(260, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double env = Pluck(t, 0.012, 0.06) * EndFade(t, 0.22, 0.08);
        const double n = rng.Noise();
        s.left[i] = env * (0.8 * air.Process(n) + 1.6 * body.Process(n));
    }
    FadeEnd(s, 0.02);
    Normalize(s);
    return s;
}

// The jets opening: a quick rising "pop" with a little spray on top.
Sound MakeDemoSpawn() {
    Sound s("demo_spawn", 0.2, 1, false);
    Bubble(s, 0.0, 520, 1.4, 0.012, 0.02, 1.0);
    NoiseBurst(s, Biquad::HighPass(2500, 0.7), 83, 0.18, 0.002, 0.03);
    FadeEnd(s, 0.02);
    Normalize(s);
    return s;
}

// A cup filled: two bright rising bell notes (E6 then A6).
Sound MakeDemoScore() {
    Sound s("demo_score", 0.7, 1, false);
    const double starts[] = {0.0, 0.09};
    const int notes[] = {88, 93};
    for (int k = 0; k < 2; ++k)
        for (std::size_t i = static_cast<std::size_t>(starts[k] * Rate); i < s.size(); ++i) {
            const double t = static_cast<double>(i) / Rate - starts[k];
            const double ph = TwoPi * NoteHz(notes[k]) * t;
            s.left[i] +=
                (std::sin(ph) + 0.3 * std::sin(2 * ph) * Pluck(t, 0.002, 0.05)) * Pluck(t, 0.003, 0.16);
        }
    FadeEnd(s, 0.08);
    Normalize(s);
    return s;
}

// Thirty seconds of gentle music in C major at 96 beats a minute: soft pads, a round bass and a plucked
// arpeggio with an echo. Twelve bars of I-vi-IV-V style harmony ending on G, which leads back to the top.
Sound MakeMusic() {
    constexpr double Beat = 60.0 / 96.0;
    constexpr double Bar = 4 * Beat;
    Sound s("music", 12 * Bar, 2, true);
    const SineTable& sine = Sin();

    struct Chord {
        int root;               // bass note
        std::array<int, 3> pad; // close voicing around middle C
        std::array<int, 4> arp; // arpeggio notes, upper octave
    };
    const Chord C{48, {60, 64, 67}, {72, 76, 79, 84}};
    const Chord Am{45, {57, 60, 64}, {69, 72, 76, 81}};
    const Chord F{41, {57, 60, 65}, {69, 72, 77, 81}};
    const Chord G{43, {59, 62, 67}, {71, 74, 79, 83}};
    const Chord Em{40, {59, 64, 67}, {71, 76, 79, 83}};
    const Chord Dm{50, {57, 62, 65}, {69, 74, 77, 81}};
    const Chord bars[12] = {C, Am, F, G, C, Em, F, G, Am, F, Dm, G};

    // Pad note: six soft harmonics, two slightly detuned voices per side, slow swell in and out.
    auto pad = [&](double start, double length, int midi, double amp) {
        const double f = NoteHz(midi);
        const double attack = 0.7, release = 1.0;
        const long long begin = std::llround(start * Rate);
        const long long count = std::llround((length + release) * Rate);
        const double detune[4] = {0.9977, 1.0012, 1.0023, 0.9988}; // L1, L2, R1, R2 (about 2-4 cents)
        for (long long k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / Rate;
            double env = t < attack ? (1 - std::cos(Pi * t / attack)) / 2 : 1.0;
            if (t > length) env *= EndFade(t - length, release, release);
            double l = 0, r = 0;
            for (int h = 1; h <= 6; ++h) {
                const double w = 1.0 / std::pow(h, 1.7);
                l += w * (sine(f * h * detune[0] * t) + sine(f * h * detune[1] * t + 0.31));
                r += w * (sine(f * h * detune[2] * t + 0.17) + sine(f * h * detune[3] * t + 0.53));
            }
            s.Add(begin + k, amp * env * l, amp * env * r);
        }
    };
    // Plucked note: a sine with two quiet harmonics and a quick decay, placed in the stereo field.
    auto pluck = [&](double start, int midi, double amp, double pan, double decay) {
        const double f = NoteHz(midi);
        const long long begin = std::llround(start * Rate);
        const long long count = std::llround(decay * 8 * Rate);
        const double gl = std::sqrt((1 - pan) / 2), gr = std::sqrt((1 + pan) / 2);
        for (long long k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / Rate;
            const double env = Pluck(t, 0.005, decay) * EndFade(t, decay * 8, decay * 2);
            const double v = env * (sine(f * t) + 0.22 * sine(2 * f * t) * std::exp(-t / 0.15) +
                                    0.06 * sine(3 * f * t) * std::exp(-t / 0.08));
            s.Add(begin + k, amp * gl * v, amp * gr * v);
        }
    };
    auto bass = [&](double start, int midi, double amp) {
        const double f = NoteHz(midi);
        const long long begin = std::llround(start * Rate);
        const long long count = std::llround(1.6 * Rate);
        for (long long k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / Rate;
            double env = Pluck(t, 0.012, 0.55);
            if (t > 1.2) env *= (1.6 - t) / 0.4;
            const double v = sine(f * t) + 0.3 * sine(2 * f * t) + 0.08 * sine(3 * f * t);
            s.Add(begin + k, amp * env * v, amp * env * v);
        }
    };

    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int b = 0; b < 12; ++b) {
        const Chord& ch = bars[b];
        const double t0 = b * Bar;
        for (int note : ch.pad)
            pad(t0, Bar, note, 0.05);
        bass(t0, ch.root, 0.22);
        bass(t0 + 2 * Beat, ch.root, 0.16);
        // The first two bars are sparse (quarter notes); then eighth notes.
        const bool sparse = b < 2;
        for (int k = 0; k < 8; ++k) {
            if (sparse && k % 2 == 1) continue;
            const double t = t0 + k * Beat / 2;
            const int midi = ch.arp[static_cast<std::size_t>(pattern[k])];
            const double accent = k % 4 == 0 ? 1.0 : 0.78;
            const double pan = k % 2 == 0 ? -0.35 : 0.35;
            pluck(t, midi, 0.14 * accent, pan, 0.28);
            pluck(t + 0.75 * Beat, midi, 0.045 * accent, -pan, 0.28); // echo, on the other side
        }
        // A soft bell-like melody note on the first beat of every other bar, for shape.
        if (b % 2 == 0) pluck(t0 + 0.01, ch.arp[3], 0.07, 0.0, 0.6);
    }
    Normalize(s);
    return s;
}

// --- output ---------------------------------------------------------------------------------------------

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

bool WriteWav(const std::filesystem::path& path, const Sound& s) {
    const std::filesystem::path temp = path.string() + ".tmp";
    std::ofstream out(temp, std::ios::binary);
    if (!out) return false;
    const std::uint32_t frames = static_cast<std::uint32_t>(s.size());
    const std::uint32_t dataBytes = frames * 2u * static_cast<std::uint32_t>(s.channels);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<std::uint16_t>(s.channels));
    Put32(out, Rate);
    Put32(out, Rate * 2u * static_cast<std::uint32_t>(s.channels));
    Put16(out, static_cast<std::uint16_t>(2 * s.channels));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    auto quantise = [](double v) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        return static_cast<std::uint16_t>(static_cast<std::int16_t>(q));
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        Put16(out, quantise(s.left[i]));
        if (s.channels == 2) Put16(out, quantise(s.right[i]));
    }
    out.close();
    if (!out) return false;
    std::error_code ec;
    std::filesystem::rename(temp, path, ec); // a half-written file never carries the final name
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "gen_sounds: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    const Sound sounds[] = {MakeClick(), MakeBack(),    MakeDrop(),      MakeFruit(),
                            MakeIce(),   MakePourIn(),  MakePourOut(),   MakeDrinkDone(),
                            MakeMusic(), MakeDemoJet(), MakeDemoSpawn(), MakeDemoScore()};
    for (const Sound& s : sounds) {
        const std::filesystem::path path = folder / (s.name + ".wav");
        if (!WriteWav(path, s)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
