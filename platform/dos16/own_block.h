// The .COM's own memory block, which DOS made the largest there was: cut
// down to the program's 64 KB segment (or left as it is when DOS gave
// less), once, before the program asks DOS for memory (far_alloc) or runs
// another program (system).
#ifndef PLATFORM_DOS16_OWN_BLOCK_H
#define PLATFORM_DOS16_OWN_BLOCK_H

void shrink_own_block();

#endif
