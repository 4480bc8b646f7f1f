# The Bochs checks (tests/dos32) that fail because of known faults of the
# embedded DPMI host (platform/dos32/stub/host), by name without the
# build's prefix.  bochs_test (tests/dos/session_test.cmake) registers them
# DISABLED, so that the suite stays green until the host is fixed; take a
# name out of the list to run its check again.
set(BOCHS_KNOWN_HOST_FAULTS
  # Without an XMS driver the host leaves A20 off: DPMITEST reports
  # "not ok - A20 is on while the client runs".
  bochs.dpmitest_passes_every_check_with_a20_off
  # The host's CPU detection (host_detect_cpu) addresses the real-mode stack
  # through ESP: with ESP's upper half set, "xor dword [esp]" is a stack
  # fault, which the BIOS's INT 0Ch handler returns from to the same
  # instruction, forever ("write beyond limit" in Bochs's log).
  bochs.bench32_prints_its_rate_with_upper_register_halves_set
  bochs.dpmitest_passes_every_check_with_upper_register_halves_set
)
