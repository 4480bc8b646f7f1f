/* A C frame between a C++ throw and its catch: compiled with -fexceptions,
 * so that the unwinder passes through it (unwind-c.c's personality) and
 * runs its cleanup. */
#include <stdio.h>

static void say_unwound(int *unused)
{
    (void)unused;
    printf("C frame cleaned up\n");
}

int c_frame_call(void (*callback)(void))
{
    int guard __attribute__((cleanup(say_unwound))) = 0;
    printf("C frame entered\n");
    callback();
    return guard;
}
