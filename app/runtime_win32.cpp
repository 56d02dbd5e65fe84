// Linked into the program only (never into the tests): the program is built
// without exceptions, so the few places where the standard library would
// throw end it at once, as an uncaught exception would anyway. Defining
// them here keeps the library's exception objects, their copy-on-write
// strings, the name demangler of its terminate message and the unwinder
// out of the exe.
#include <bits/functexcept.h>

#include <cstddef>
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

// The replaceable allocation functions: memory that cannot be had ends the
// program, where the library's would throw bad_alloc to nobody.
void* operator new(std::size_t size) {
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    std::abort();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
