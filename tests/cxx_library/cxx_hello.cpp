// Hello world three ways, for the sizes docs/cxx-library.md reports:
// through <iostream> (HELLO_IOSTREAM), or with std::vector and
// std::string only, printed by printf, built with exceptions or without
// (NO_EXCEPTIONS).
#ifdef HELLO_IOSTREAM
#include <iostream>

int main()
{
    std::cout << "hello, world" << std::endl;
    return 0;
}
#else
#include <stdio.h>
#include <string>
#include <vector>

int main()
{
    std::vector<std::string> words{"hello,", "world"};
    std::string line = words[0] + " " + words[1];
    printf("%s\n", line.c_str());
    return 0;
}
#endif
