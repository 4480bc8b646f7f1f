// FILEEXIT: opens FOPEN_MAX streams, the most it may have at once (one
// more is EMFILE), and ends by exit() with all of them still open and
// their lines still in their buffers; run_tests.sh shows that the files
// hold every line afterwards.
#include <errno.h>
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
    char name[] = "EXIT00.TXT";
    for (int i = 3; i <= FOPEN_MAX; i++) {
        name[4] = char('0' + i / 10);
        name[5] = char('0' + i % 10);
        FILE *f = fopen(name, "w");
        if (f == nullptr) {
            printf("stream %d of FOPEN_MAX %d refused, errno %d\n", i, FOPEN_MAX, errno);
            return 2;
        }
        fprintf(f, "kept in stream %d\n", i);
    }
    errno = 0;
    if (fopen("EXITMORE.TXT", "w") == nullptr && errno == EMFILE)
        printf("FOPEN_MAX streams open, one more EMFILE\n");
    exit(7);
}
