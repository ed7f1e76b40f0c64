#pragma once
// An environment variable set for one scope: what was there before (or its absence) comes back
// when the scope ends, so a test's setting never leaks into the next test.
#include <stdlib.h>

#include <optional>
#include <string>

namespace testutil {

class ScopedEnv {
  public:
    explicit ScopedEnv(std::string name) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
    }
    ScopedEnv(std::string name, const std::string& value) : ScopedEnv(std::move(name)) {
        set(value);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void set(const std::string& value) { setenv(name_.c_str(), value.c_str(), 1); }

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testutil
