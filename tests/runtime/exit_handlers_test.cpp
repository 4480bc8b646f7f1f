// The DOS runtime's exit handler table (exit_handlers.cpp, built here with
// its atexit and __cxa_atexit renamed runtime_*, beside the host's): one
// order for both kinds of registration, the capacity, and handlers
// registered while the table runs.

#include "exit_handlers.h"

#include <gtest/gtest.h>

#include <string>

extern "C" {
int runtime_atexit(void (*function)(void));
int runtime_cxa_atexit(void (*function)(void *), void *argument, void *dso);
extern void *runtime_dso_handle;
}

namespace {

std::string calls;  // what the handlers did, in order

void note(void *letter) { calls += *static_cast<const char *>(letter); }

void plain_a() { calls += 'a'; }

void plain_b() { calls += 'b'; }

const char X = 'X', Y = 'Y', Z = 'Z';

// A handler that registers another while the table runs, as a destructor
// that first uses a function-local static does.
void registers_z()
{
    calls += 'r';
    runtime_cxa_atexit(note, const_cast<char *>(&Z), &runtime_dso_handle);
}

class runtime_exit_handlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        run_exit_handlers();  // an empty table
        calls.clear();
    }
};

TEST_F(runtime_exit_handlers, run_last_registered_first_across_atexit_and_cxa_atexit_each_once)
{
    ASSERT_EQ(runtime_atexit(plain_a), 0);
    ASSERT_EQ(runtime_cxa_atexit(note, const_cast<char *>(&X), &runtime_dso_handle), 0);
    ASSERT_EQ(runtime_atexit(plain_b), 0);
    ASSERT_EQ(runtime_cxa_atexit(note, const_cast<char *>(&Y), &runtime_dso_handle), 0);
    run_exit_handlers();
    EXPECT_EQ(calls, "YbXa");
    run_exit_handlers();
    EXPECT_EQ(calls, "YbXa");
}

TEST_F(runtime_exit_handlers, hold_at_least_c_s_32_atexit_entries_and_refuse_past_the_table)
{
    static_assert(EXIT_HANDLER_ENTRIES >= 32, "C's least");
    for (int i = 0; i < EXIT_HANDLER_ENTRIES - 1; i++)
        ASSERT_EQ(runtime_atexit(plain_a), 0) << i;
    ASSERT_EQ(runtime_atexit(plain_b), 0);
    EXPECT_NE(runtime_atexit(plain_a), 0);
    EXPECT_NE(runtime_cxa_atexit(note, const_cast<char *>(&X), &runtime_dso_handle), 0);
    run_exit_handlers();
    EXPECT_EQ(calls, "b" + std::string(EXIT_HANDLER_ENTRIES - 1, 'a'));
}

TEST_F(runtime_exit_handlers, one_registered_while_they_run_runs_next)
{
    runtime_atexit(plain_a);
    runtime_atexit(registers_z);
    runtime_atexit(plain_b);
    run_exit_handlers();
    EXPECT_EQ(calls, "brZa");
}

}  // namespace
