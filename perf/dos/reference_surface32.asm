; The speed harness's reference loops for the 32-bit build
; (reference_surface.h, reference_surface.inc).
%define REFERENCE_16BIT 0
%include "reference_mode.inc"
%include "reference_surface.inc"
