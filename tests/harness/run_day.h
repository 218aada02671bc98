// The real program prints today's date: a run's output is compared with the local day read
// before and after the run, so a run that crosses midnight passes too.
#pragma once
#include <ctime>
#include <string>

namespace cw::test {

inline std::string LocalDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char day[9];
  std::strftime(day, sizeof day, "%d/%m/%y", &local);
  return day;
}

// What tests compare the day with, in place of the day itself.
inline constexpr const char* kRunDay = "<today>";

// Read before a run; Pinned(output) after it gives the output with that run's day (the day
// before or the day after) written as kRunDay.
class RunDay {
 public:
  RunDay() : before_(LocalDay()) {}

  std::string Pinned(std::string text) const {
    for (const std::string& day : {before_, LocalDay()})
      for (std::size_t at; (at = text.find("Produced On " + day)) != std::string::npos;)
        text.replace(at + 12, day.size(), kRunDay);
    return text;
  }

 private:
  std::string before_;
};

}  // namespace cw::test
