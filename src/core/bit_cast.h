#pragma once
#include <type_traits>

namespace velmot {

// The bits of a value as another type of the same size, in constant expressions too. Both
// compilers the program is built with (GCC for the desktop, clang for the browser) have the
// builtin that std::bit_cast is made of; the browser's standard library does not have
// std::bit_cast itself.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace velmot
