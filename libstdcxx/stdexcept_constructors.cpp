// The exception classes' constructors from a C string and their copy and
// move operations, for a library of one ABI (the C++11 strings'): libstdc++
// has them in cow-stdexcept.cc beside the copy-on-write strings'
// transactional-memory clones, which this library leaves out.
#define _GLIBCXX_DEFINE_STDEXCEPT_COPY_OPS 1
#include <stdexcept>

namespace std {

logic_error::logic_error(const logic_error &e) noexcept
    : exception(e)
    , _M_msg(e._M_msg)
{ }
logic_error &logic_error::operator=(const logic_error &e) noexcept
{
    _M_msg = e._M_msg;
    return *this;
}
logic_error::logic_error(logic_error &&e) noexcept = default;
logic_error &logic_error::operator=(logic_error &&e) noexcept = default;
runtime_error::runtime_error(const runtime_error &e) noexcept
    : exception(e)
    , _M_msg(e._M_msg)
{ }
runtime_error &runtime_error::operator=(const runtime_error &e) noexcept
{
    _M_msg = e._M_msg;
    return *this;
}
runtime_error::runtime_error(runtime_error &&e) noexcept = default;
runtime_error &runtime_error::operator=(runtime_error &&e) noexcept = default;

logic_error::logic_error(const char *what)
    : exception()
    , _M_msg(what)
{ }
domain_error::domain_error(const char *what)
    : logic_error(what)
{ }
invalid_argument::invalid_argument(const char *what)
    : logic_error(what)
{ }
length_error::length_error(const char *what)
    : logic_error(what)
{ }
out_of_range::out_of_range(const char *what)
    : logic_error(what)
{ }
runtime_error::runtime_error(const char *what)
    : exception()
    , _M_msg(what)
{ }
range_error::range_error(const char *what)
    : runtime_error(what)
{ }
overflow_error::overflow_error(const char *what)
    : runtime_error(what)
{ }
underflow_error::underflow_error(const char *what)
    : runtime_error(what)
{ }

}  // namespace std
