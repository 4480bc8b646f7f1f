// std::ios_base::failure and the iostream error category for a library
// of one ABI, the C++11 strings': libstdc++ has them in
// cxx11-ios_failure.cc, which it compiles only beside the copy-on-write
// strings' ABI (its dual ABI, which this library leaves out), and
// ios_failure.cc has those of the old ABI alone.  The same members, the
// same words.
#include <bits/functexcept.h>
#include <ios>
#include <string>
#include <system_error>

namespace {

struct io_error_category final : std::error_category {
    const char *name() const noexcept final { return "iostream"; }
    std::string message(int code) const final
    {
        return std::io_errc(code) == std::io_errc::stream ? "iostream error" : "Unknown error";
    }
};

const io_error_category io_category{};

}  // namespace

namespace std {

const error_category &iostream_category() noexcept { return io_category; }

ios_base::failure::failure(const string &text)
    : system_error(io_errc::stream, text)
{ }
ios_base::failure::failure(const string &text, const error_code &code)
    : system_error(code, text)
{ }
ios_base::failure::failure(const char *text, const error_code &code)
    : system_error(code, text)
{ }
ios_base::failure::~failure() { }
const char *ios_base::failure::what() const throw() { return runtime_error::what(); }

void __throw_ios_failure(const char *text) { throw ios_base::failure(text); }

void __throw_ios_failure(const char *text, int error)
{
    throw ios_base::failure(text,
                            error ? error_code(error, system_category()) : make_error_code(io_errc::stream));
}

}  // namespace std
