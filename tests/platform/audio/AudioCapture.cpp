/*
 * Records the PCM bytes that audio queues put out and measures how well they match a pure tone. A
 * tap on AudioOutput stores bytes and format by queue id while a capture lives; the readers return
 * copies, and one mutex guards both maps. A test usually makes the capture, plays something, finds
 * the queue with onlyQueue(), and passes samples() to toneSnrDb().
 */
#include "AudioCapture.h"

#include <cmath>
#include <cstring>

namespace yarvo::test {

using platform::audio::AudioOutput;

AudioCapture::AudioCapture(AudioOutput::Mode mode) {
  AudioOutput::setMode(mode);
  AudioOutput::setTap([this](uint64_t id, const AudioOutput::PcmFormat& format, const uint8_t* data, size_t n) {
    std::lock_guard lock(m_mutex);
    // The latest format replaces the earlier one, and samples() reads all of a queue's bytes by
    // it.
    m_formats[id] = format;
    auto& bytes = m_bytes[id];
    bytes.insert(bytes.end(), data, data + n);
  });
}

AudioCapture::~AudioCapture() {
  // The tap holds a pointer to this object, so it is removed before the maps go. The mode returns
  // to Automatic, whatever it was before.
  AudioOutput::setTap(nullptr);
  AudioOutput::setMode(AudioOutput::Mode::Automatic);
}

std::vector<uint8_t> AudioCapture::bytes(uint64_t id) const {
  std::lock_guard lock(m_mutex);
  auto it = m_bytes.find(id);
  return it == m_bytes.end() ? std::vector<uint8_t>() : it->second;
}

AudioOutput::PcmFormat AudioCapture::format(uint64_t id) const {
  std::lock_guard lock(m_mutex);
  auto it = m_formats.find(id);
  return it == m_formats.end() ? AudioOutput::PcmFormat() : it->second;
}

uint64_t AudioCapture::onlyQueue() const {
  std::lock_guard lock(m_mutex);
  // Several queues give 0 just as none does.
  return m_bytes.size() == 1 ? m_bytes.begin()->first : 0;
}

std::vector<double> AudioCapture::samples(uint64_t id) const {
  // bytes() and format() each take the mutex, which is not recursive, so it must not be held here.
  const auto raw = bytes(id);
  const auto f = format(id);
  std::vector<double> out;
  const size_t width = size_t(f.bytesPerSample());
  out.reserve(raw.size() / width);
  // An incomplete sample at the end is dropped: 7 bytes of Int16 give 3 values. Values are not
  // scaled to a common range.
  for (size_t i = 0; i + width <= raw.size(); i += width) {
    if (f.sampleType == AudioOutput::SampleType::Int16) {
      int16_t v;
      std::memcpy(&v, raw.data() + i, 2);
      out.push_back(v);
    } else if (f.sampleType == AudioOutput::SampleType::Int32) {
      int32_t v;
      std::memcpy(&v, raw.data() + i, 4);
      out.push_back(v);
    } else {
      float v;
      std::memcpy(&v, raw.data() + i, 4);
      out.push_back(v);
    }
  }
  return out;
}

double toneSnrDb(const std::vector<double>& x, int channels, int channel, double rate, double frequency, size_t skip) {
  const size_t frames = x.size() / size_t(channels);
  // Too short a span gives -100: with skip 1000, 2016 frames are refused and 2017 are measured.
  if (frames <= 2 * skip + 16) return -100;
  // Least squares of a*sin + b*cos + c over the span.
  double ss = 0, cc = 0, sc = 0, s1 = 0, c1 = 0, n = 0, xs = 0, xc = 0, x1 = 0;
  for (size_t i = skip; i < frames - skip; ++i) {
    const double w = 2 * M_PI * frequency * double(i) / rate;
    const double s = std::sin(w), c = std::cos(w), v = x[i * size_t(channels) + size_t(channel)];
    ss += s * s, cc += c * c, sc += s * c, s1 += s, c1 += c, n += 1;
    xs += v * s, xc += v * c, x1 += v;
  }
  // Solve the 3x3 normal equations by Cramer's rule.
  const double m[3][3] = {{ss, sc, s1}, {sc, cc, c1}, {s1, c1, n}};
  const double r[3] = {xs, xc, x1};
  auto det = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double d = det(m);
  double coef[3];
  for (int k = 0; k < 3; ++k) {
    double mk[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) mk[i][j] = j == k ? r[i] : m[i][j];
    // Column k is replaced by the right-hand side, and the ratio of determinants is the k-th
    // coefficient.
    coef[k] = det(mk) / d;
  }
  double signal = 0, noise = 0;
  for (size_t i = skip; i < frames - skip; ++i) {
    const double w = 2 * M_PI * frequency * double(i) / rate;
    const double fit = coef[0] * std::sin(w) + coef[1] * std::cos(w) + coef[2];
    const double v = x[i * size_t(channels) + size_t(channel)];
    signal += fit * fit;
    noise += (v - fit) * (v - fit);
  }
  // A perfect fit would divide by zero, so it counts as 200 dB.
  if (noise <= 0) return 200;
  return 10 * std::log10(signal / noise);
}

}  // namespace yarvo::test
