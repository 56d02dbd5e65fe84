// Sets an environment variable for one test and puts the old value back.
// Values are UTF-8; on Windows they go in through the wide environment, so
// that a folder in any script reaches the system whole.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "contract/settings/wide_text.h"

namespace zelvaro::test {

class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
#ifdef _WIN32
        if (const wchar_t* old = _wgetenv(WideFromUtf8(name_).c_str())) old_ = Utf8FromWide(old);
#else
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
#endif
        Set(value);
    }
    ~ScopedVariable() {
        old_ ? Set(*old_) : Unset();
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::string& value) {
#ifdef _WIN32
        _wputenv_s(WideFromUtf8(name_).c_str(), WideFromUtf8(value).c_str());
#else
        setenv(name_.c_str(), value.c_str(), 1);
#endif
    }
    void Unset() {
#ifdef _WIN32
        _wputenv_s(WideFromUtf8(name_).c_str(), L"");
#else
        unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

} // namespace zelvaro::test
