/* The unwinder's way through a signal frame, which Linux targets describe
 * here: none on DOS.  A hardware fault is not an exception; it ends the
 * program through the DPMI host's report or a signal handler. */
