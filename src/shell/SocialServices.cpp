#include "shell/SocialServices.h"

namespace yarvo {

namespace {

SocialServices& services() {
  static SocialServices s;
  return s;
}

}  // namespace

const SocialServices& SocialServices::installed() { return services(); }

void SocialServices::install(SocialServices installed) { services() = std::move(installed); }

}  // namespace yarvo
