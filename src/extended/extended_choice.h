#pragma once
// Which extended real this build computes with: the x87 unit's own long double where the
// compiler gives it, the software unit elsewhere, and the software unit wherever the build asks
// for it with EXTENDED_SOFTWARE. The build asks for it on every processor that has no x87 unit
// (src/extended/CMakeLists.txt), so nothing here names a processor.

#include <cfloat>

#if defined(EXTENDED_SOFTWARE) && EXTENDED_SOFTWARE
#define EXTENDED_REAL_IN_SOFTWARE 1
#elif LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381
#define EXTENDED_REAL_IN_SOFTWARE 0
#else
#define EXTENDED_REAL_IN_SOFTWARE 1
#endif
