#include "platform/audio/LoopingSoundPlayer.h"

namespace yarvo::platform::audio {

class LoopingSoundPlayerImpl {};

LoopingSoundPlayer::LoopingSoundPlayer(std::unique_ptr<LoopingSoundPlayerImpl> impl) : m_impl(std::move(impl)) {}
LoopingSoundPlayer::~LoopingSoundPlayer() = default;
std::unique_ptr<LoopingSoundPlayer> LoopingSoundPlayer::fromFile(const std::string&) { return nullptr; }
std::unique_ptr<LoopingSoundPlayer> LoopingSoundPlayer::fromResource(const std::string&, const std::string&) {
  return nullptr;
}
bool LoopingSoundPlayer::play() { return false; }
void LoopingSoundPlayer::stop() {}
bool LoopingSoundPlayer::isPlaying() const { return false; }
void LoopingSoundPlayer::setNumberOfLoops(int) {}
int LoopingSoundPlayer::numberOfLoops() const { return 0; }
void LoopingSoundPlayer::setCurrentTime(double) {}
double LoopingSoundPlayer::currentTime() const { return 0; }
double LoopingSoundPlayer::duration() const { return 0; }
void LoopingSoundPlayer::setFinishedCallback(FinishedCallback) {}

}  // namespace yarvo::platform::audio
