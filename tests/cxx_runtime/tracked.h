// An object that prints a line when it is constructed and when it is
// destroyed, and notes its construction in construction_log.
#ifndef TESTS_CXX_RUNTIME_TRACKED_H
#define TESTS_CXX_RUNTIME_TRACKED_H

#include "fixed_vector.h"

#include <stdio.h>

// Constant-initialised: filled by constructors in every unit, whichever
// runs first.
inline fixed_vector<const char *, 8> construction_log;

class tracked {
public:
    explicit tracked(const char *name)
        : name_(name)
    {
        printf("construct %s\n", name_);
        construction_log.push_back(name_);
    }
    ~tracked() { printf("destroy %s\n", name_); }
    tracked(const tracked &) = delete;
    tracked &operator=(const tracked &) = delete;

private:
    const char *name_;
};

#endif
