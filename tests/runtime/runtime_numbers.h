// The DOS runtime's numbers from text and its scanf family under runtime_
// names, beside the host C library's: force-included into the runtime's
// sources in the host tests (CMakeLists.txt) and included by the tests
// after every host header.
#ifndef TESTS_RUNTIME_RUNTIME_NUMBERS_H
#define TESTS_RUNTIME_RUNTIME_NUMBERS_H

#undef stdin
#define atof runtime_atof
#define atoi runtime_atoi
#define atol runtime_atol
#define atoll runtime_atoll
#define strtod runtime_strtod
#define strtof runtime_strtof
#define strtold runtime_strtold
#define strtol runtime_strtol
#define strtoll runtime_strtoll
#define strtoul runtime_strtoul
#define strtoull runtime_strtoull
#define strtoimax runtime_strtoimax
#define strtoumax runtime_strtoumax
#define imaxabs runtime_imaxabs
#define imaxdiv runtime_imaxdiv
#define imaxdiv_t runtime_imaxdiv_t
#define wcstol runtime_wcstol
#define wcstoll runtime_wcstoll
#define wcstoul runtime_wcstoul
#define wcstoull runtime_wcstoull
#define wcstoimax runtime_wcstoimax
#define wcstoumax runtime_wcstoumax
#define wcstod runtime_wcstod
#define wcstof runtime_wcstof
#define wcstold runtime_wcstold
#define sscanf runtime_sscanf
#define vsscanf runtime_vsscanf
#define fscanf runtime_fscanf
#define vfscanf runtime_vfscanf
#define scanf runtime_scanf
#define vscanf runtime_vscanf
#define fgetc runtime_fgetc
#define ungetc runtime_ungetc

#endif
