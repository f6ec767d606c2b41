// Where the store lives by default, after the XDG base directory rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/prefs/prefs_store.h"

namespace gr {
namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/gemroll"},
      {nullptr, "/home/p", "/home/p/.local/share/gemroll"},
      {"", "/home/p", "/home/p/.local/share/gemroll"},
      {"relative/data", "/home/p", "/home/p/.local/share/gemroll"},  // relative: ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), c.expected);
  }
}

}  // namespace
}  // namespace gr
