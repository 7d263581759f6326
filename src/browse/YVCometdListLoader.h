#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browse/YVListLoader.h"

namespace yarvo {

class YVCometdLoader;

// The list models' loader over the current server's streaming connection:
// a YVCometdLoader that follows the current player. Main thread only.
class YVCometdListLoader final : public YVListLoader {
 public:
  // For the current server (taken again at every startLoading).
  YVCometdListLoader();
  ~YVCometdListLoader() override;

  void setMenuCommand(const Value& command) override;
  void setStartIncrement(int32_t first, int32_t further) override;
  void setCountKey(const std::string& countKey, const std::string& loopKey) override;
  void setTarget(DataAction data, ErrorAction error) override;
  void startLoading() override;
  void cancel() override;
  bool busy() const override;

 private:
  std::shared_ptr<YVCometdLoader> m_loader;
};

}  // namespace yarvo
