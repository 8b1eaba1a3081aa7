// Test support: sets or removes one environment variable for the life of the guard and puts
// the old value back, so that a test can move the registry or the XDG folders of its process.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class EnvGuard {
 public:
  // A value of nullopt removes the variable.
  EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    Set(value);
  }
  ~EnvGuard() { Set(saved_); }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> saved_;
};
