/* MAINRT: a C main that ends without a return statement, which C99 says
 * returns 0; what follows main in the link must not run. */
#include <stdio.h>

int main(void) { puts("main ends without a return"); }
