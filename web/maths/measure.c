/* The maths functions of the step (sin, cos, atan, pow) over the arguments of the ranges that
   occur, the same arguments on every machine (integer operations and one rounded product).

     measure write N      the results' bits, 8 bytes each, to standard output
     measure compare N    reads another build's results from standard input and says, for each
                          function, how many of its N results differ from this build's

   Built by scripts/maths-measure.sh natively (the machine's libm) and by em++ (the browser's, or
   the glibc sources the page is built with); see docs/browser-maths.md. */
#include <inttypes.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t state;

static uint64_t next(void) { /* splitmix64 */
  uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}
static double unit(void) { return (double) (next() >> 11) * 0x1p-53; }
static double bits(uint64_t b) { double d; memcpy(&d, &b, 8); return d; }
/* m * 2^e with m uniform in [1, 2) and e uniform in [low, high], the sign random when asked. */
static double binade(int low, int high, int sign) {
  const uint64_t r = next();
  const uint64_t e = (uint64_t) (low + (int) (r % (uint64_t) (high - low + 1)) + 1023);
  return bits((sign && (r >> 40 & 1) ? 1ull << 63 : 0) | e << 52 | (next() >> 12));
}

/* Phases w0*T of the driving force and of the chart over long runs, and angles Alfa. */
static double phase(uint64_t i) { return i % 2 ? unit() * 6.283185307179586 : unit() * 1e4; }
/* Ry/Rx: any ratio of two coordinates. */
static double ratio(void) { return binade(-30, 30, 1); }
/* pow(x, 0.5) of the frequencies and of the Lorentz factor 1 - v^2/c^2 near 1; pow(10, n) of
   the scales. */
static void power(uint64_t i, double* x, double* y) {
  *y = 0.5;
  if (i % 100 == 0) {
    *x = 10;
    *y = (double) ((int) (next() % 61) - 30);
  } else if (i % 3 == 0) {
    *x = 1 - unit() * bits((uint64_t) (1023 - 1 - (int) (next() % 40)) << 52);
  } else {
    *x = binade(-200, 200, 0);
  }
}

static double value(int f, uint64_t i) {
  double x, y;
  switch (f) {
    case 0: return sin(phase(i));
    case 1: return cos(phase(i));
    case 2: return atan(ratio());
    default: power(i, &x, &y); return pow(x, y);
  }
}

int main(int argc, char** argv) {
  static const char* names[] = {"sin", "cos", "atan", "pow"};
  if (argc != 3) return 2;
  const int compare = strcmp(argv[1], "compare") == 0;
  const uint64_t n = strtoull(argv[2], 0, 10);
  enum { kChunk = 1 << 16 };
  static double mine[kChunk], theirs[kChunk];
  for (int f = 0; f < 4; ++f) {
    state = 0x7E1A07 + (uint64_t) f;
    uint64_t differ = 0, shown = 0;
    for (uint64_t done = 0; done < n;) {
      const size_t count = n - done < kChunk ? (size_t) (n - done) : kChunk;
      for (size_t k = 0; k < count; ++k) mine[k] = value(f, done + k);
      if (!compare) {
        fwrite(mine, 8, count, stdout);
      } else {
        if (fread(theirs, 8, count, stdin) != count) return 3;
        for (size_t k = 0; k < count; ++k) {
          if (memcmp(&mine[k], &theirs[k], 8) == 0) continue;
          if (++differ <= 3 && shown++ < 3)
            fprintf(stderr, "  %s #%" PRIu64 ": %a here, %a there\n", names[f], done + k, mine[k],
                    theirs[k]);
        }
      }
      done += count;
    }
    if (compare) printf("%-4s %" PRIu64 " of %" PRIu64 " differ (%.3g%%)\n", names[f], differ, n,
                        100.0 * (double) differ / (double) n);
  }
  return 0;
}
