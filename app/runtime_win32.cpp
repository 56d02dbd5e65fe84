// Linked into the program only (never into the tests): the program is built
// without exceptions, so the few places where the standard library would
// throw end it at once, as an uncaught exception would anyway. Defining
// them here keeps the library's exception objects, their copy-on-write
// strings and the name demangler of its terminate message out of the exe.
#include <bits/functexcept.h>

#include <cstdlib>

namespace std {
void __throw_bad_alloc() {
    std::abort();
}
void __throw_bad_array_new_length() {
    std::abort();
}
void __throw_bad_function_call() {
    std::abort();
}
void __throw_length_error(const char*) {
    std::abort();
}
void __throw_logic_error(const char*) {
    std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
    std::abort();
}
} // namespace std

namespace __gnu_cxx {
// A window program has nowhere to print the terminate message to.
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
