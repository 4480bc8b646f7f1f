; The speed harness's reference loops for the real-mode build
; (reference_surface.h, reference_surface.inc).
%define REFERENCE_16BIT 1
%include "reference_mode.inc"
%include "reference_surface.inc"
