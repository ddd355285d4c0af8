/* What glibc's libm sources take from glibc's own build, for compiling sin, cos, atan and pow
   of sysdeps/ieee754/dbl-64 outside it (the page's build, and the native build the maths
   measurement checks it by). Each is what glibc does in round-to-nearest with no exception
   flags asked for; errno is set as glibc sets it. Included before every source. */
#ifndef VELMOT_GLIBC_SHIM_H
#define VELMOT_GLIBC_SHIM_H
#include <errno.h>
#include <fenv.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#define attribute_hidden
#ifndef __always_inline
#define __always_inline __inline __attribute__ ((__always_inline__))
#endif
/* The byte order of glibc's include/endian.h: both machines are little-endian. */
#define LITTLE_ENDI 1
#define HIGH_HALF 1
#define LOW_HALF 0
#define __glibc_likely(c) __builtin_expect ((c), 1)
#define __glibc_unlikely(c) __builtin_expect ((c), 0)
#define __set_errno(e) (errno = (e))
#define libm_alias_double(from, to)
#define libm_alias_double_other(from, to)
#define libm_alias_finite(from, to)
#define strong_alias(from, to)
#define versioned_symbol(lib, local, symbol, version)
#define SET_RESTORE_ROUND(mode)
#define SET_RESTORE_ROUND_53BIT(mode)
#define math_check_force_underflow(x) ((void) 0)
#define math_check_force_underflow_nonneg(x) ((void) 0)
#define math_narrow_eval(x) (x)
#define math_opt_barrier(x) ({ __typeof (x) __x = (x); __asm__ ("" : "+r" (__x)); __x; })
#define math_force_eval(x) ({ __typeof (x) __x = (x); __asm__ __volatile__ ("" : : "r" (__x)); })

typedef union { double value; struct { uint32_t lsw, msw; } parts; uint64_t word; } ieee_double_shape_type;
#define EXTRACT_WORDS(hi, lo, d) do { ieee_double_shape_type u_; u_.value = (d); (hi) = u_.parts.msw; (lo) = u_.parts.lsw; } while (0)
#define GET_HIGH_WORD(i, d) do { ieee_double_shape_type u_; u_.value = (d); (i) = u_.parts.msw; } while (0)
#define GET_LOW_WORD(i, d) do { ieee_double_shape_type u_; u_.value = (d); (i) = u_.parts.lsw; } while (0)
#define INSERT_WORDS(d, hi, lo) do { ieee_double_shape_type u_; u_.parts.msw = (hi); u_.parts.lsw = (lo); (d) = u_.value; } while (0)
#define SET_HIGH_WORD(d, v) do { ieee_double_shape_type u_; u_.value = (d); u_.parts.msw = (v); (d) = u_.value; } while (0)
#endif
