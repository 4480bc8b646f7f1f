# One gdb session against DEBUGE16.COM or DEBUGE32.EXE (debuggee.c), in
# batch mode; gdb_session.sh connects it and checks its output against
# session.expected.  Each ==ctrl-c== tells the driver to send gdb SIGINT,
# which gdb passes to the program as Ctrl-C (03h).  $dos16 (set by the driver):
# gdb does not know the 16-bit build's prologues (32-bit operations behind
# 66h prefixes), so a breakpoint on a function, and a step into one, stop
# at its opening line: one `next` more reaches its first statement.
# $hbreak: the PC breaks on its debug registers (Bochs; DOSBox keeps
# their values but never breaks, QEMU 7.2 crashes), so the second
# breakpoint is a hardware one.  Lines of session.expected that begin
# "dos32 " are the 32-bit build's alone: its protection fault, and the
# heap's block past the image.
set pagination off
set confirm off
set width 0
break compute
continue
if $dos16
  next
end
print n
print total
set var total = 8
next
print doubled
step
if $dos16
  next
end
finish
if $hbreak
  hbreak spin
else
  break spin
end
continue
echo ==ctrl-c==\n
continue
print spins != 0
set var spinning = 0
echo ==ctrl-c==\n
continue
print dos_spins != 0
set var spinning_in_dos = 0
if $dos16
  continue
else
  set var wild_selector = 1
  continue
  set var wild_selector = 0
  jump +1
end
print divisor
print on_the_heap[2]
if !$dos16
  print (char *)on_the_heap > (char *)&__stack_top
end
continue
