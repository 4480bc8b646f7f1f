// Hello world three ways, for the sizes docs/cxx-library.md reports:
// through <iostream> (HELLO_IOSTREAM), or with std::vector and
// std::string only, printed by printf, built with exceptions or without
// (NO_EXCEPTIONS), whose main ends without a return statement.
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
    // No return: main returns 0, as C++ has it (the toolchains compile C++
    // hosted for this).
}
#endif
