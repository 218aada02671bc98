// A display that shows nothing and a keyboard nobody types on, for benchmarks.
#pragma once
#include <stdexcept>

#include "console/keys.h"
#include "console/screen.h"

namespace cw::bench {

class NoDisplay : public Display {
 public:
  void Show(const Screen&) override {}
  void Beep() override {}
};

class NoKeys : public KeySource {
 public:
  Key WaitKey() override { throw std::runtime_error("the benchmark reads no keys"); }
  void DiscardTypeAhead() override {}
};

}  // namespace cw::bench
