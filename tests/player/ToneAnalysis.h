#pragma once

// Measures how well decoded audio matches a sine of a known frequency: the
// best-fitting sine (any phase and amplitude) is taken as the signal and the
// rest as noise.

#include <cmath>
#include <cstddef>
#include <vector>

namespace yarvo::test {

struct ToneFit {
  double amplitude = 0;  // of the fitted sine, in sample units
  double snrDb = 0;
  // Of the fitted sine against sin(2 pi f i / rate) counted from frame 0, in
  // radians (-pi to pi): 0 when the audio starts where the source did.
  double phase = 0;
};

// samples: interleaved; channel: which one; [begin, end) in frames.
inline ToneFit fitTone(const std::vector<double>& samples, int channels, int channel, double rate,
                       double frequency, size_t begin, size_t end) {
  double ss = 0, cc = 0, sc = 0, sy = 0, cy = 0;
  const double w = 2 * M_PI * frequency / rate;
  for (size_t i = begin; i < end; ++i) {
    const double s = std::sin(w * static_cast<double>(i));
    const double c = std::cos(w * static_cast<double>(i));
    const double y = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    ss += s * s;
    cc += c * c;
    sc += s * c;
    sy += s * y;
    cy += c * y;
  }
  const double det = ss * cc - sc * sc;
  if (det == 0) return {};
  const double a = (sy * cc - cy * sc) / det;
  const double b = (cy * ss - sy * sc) / det;
  double signal = 0, noise = 0;
  for (size_t i = begin; i < end; ++i) {
    const double fit = a * std::sin(w * static_cast<double>(i)) + b * std::cos(w * static_cast<double>(i));
    const double y = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    signal += fit * fit;
    noise += (y - fit) * (y - fit);
  }
  ToneFit out;
  out.amplitude = std::sqrt(a * a + b * b);
  out.phase = std::atan2(b, a);
  out.snrDb = noise > 0 ? 10 * std::log10(signal / noise) : 200;
  return out;
}

}  // namespace yarvo::test
