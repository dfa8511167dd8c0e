/*
 * Fixed-format numbers for the XML task files, with their leading blanks removed.
 */
#include "taskfiles/navigation/xml_numbers.h"

#include "foundation/numbers/fortran_format.h"
#include "foundation/text/fixed_text.h"

std::string xml_int(long long value) { return left_adjust(fmt_i(value, 10)); }

std::string xml_real(double value, int w, int d) { return left_adjust(fmt_f(value, w, d)); }
