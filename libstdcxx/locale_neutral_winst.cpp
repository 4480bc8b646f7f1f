// locale_neutral_inst.cpp for wchar_t, as wlocale-inst.cc is locale-inst.cc's.
#include "locale_neutral_inst.cpp"
