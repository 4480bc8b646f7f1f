// FILEEXIT: ends by exit() with two streams still open and their last
// lines still in their buffers; run_tests.sh shows that both files hold
// every line afterwards.
#include <stdio.h>
#include <stdlib.h>

int main()
{
    FILE *text = fopen("EXIT1.TXT", "w");
    FILE *binary = fopen("EXIT2.TXT", "wb");
    if (text == nullptr || binary == nullptr)
        return 1;
    fputs("kept in text\n", text);
    fprintf(binary, "kept in binary %d\n", 2);
    exit(7);
}
