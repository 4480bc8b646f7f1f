// The C++ library's check: containers, strings, algorithms, smart
// pointers, the vocabulary types, <random> and <charconv>, and where the
// build has them (not CXX_CHECK_HEADER_ONLY: the 16-bit build's .COM has
// no library part) streams, exceptions through frames with destructors,
// and RTTI.  Every line is the same on the simulated PC (the host's
// libstdc++) as on DOS (tests/cxx_library/CMakeLists.txt).
#include <algorithm>
#include <any>
#include <array>
#include <bitset>
#include <charconv>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <deque>
#include <forward_list>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <variant>
#include <vector>
#ifndef CXX_CHECK_HEADER_ONLY
#include <iomanip>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
#endif

namespace {

// Takes a container whose items convert to int. A map's pairs do not, so containers() prints its
// map with a loop of its own.
template <typename Container> void print(const char *name, const Container &items)
{
    std::printf("%s:", name);
    for (const auto &item : items)
        std::printf(" %d", int(item));
    std::printf("\n");
}

void containers()
{
    std::vector<int> vector{5, 3, 9, 1};
    vector.push_back(7);
    // begin() is taken afresh here, since the push_back may have moved the items and invalidated
    // older iterators. The 4 lands at index 1: 5 4 3 9 1 7.
    vector.insert(vector.begin() + 1, 4);
    print("vector", vector);
    std::deque<int> deque{2, 3};
    deque.push_front(1);
    deque.push_back(4);
    print("deque", deque);
    std::list<int> list{3, 1, 2};
    list.sort();
    list.reverse();
    print("list", list);
    std::forward_list<int> forward{1, 2, 3};
    forward.push_front(0);
    print("forward_list", forward);
    // A map iterates in key order, not insertion order, so this prints a=1 b=2 c=3 d=4.
    std::map<std::string, int> map{{"b", 2}, {"a", 1}, {"c", 3}};
    map["d"] = 4;
    std::printf("map:");
    for (const auto &[key, value] : map)
        std::printf(" %s=%d", key.c_str(), value);
    std::printf("\n");
    // The second 4 is dropped and the rest come out sorted: 1 2 4.
    std::set<int> set{4, 1, 4, 2};
    print("set", set);
    // Printed only by size and lookup, because the iteration order is up to the library. Both keys
    // looked up exist, so operator[] inserts nothing while the arguments are evaluated.
    std::unordered_map<int, int> squares;
    for (int i = 0; i < 100; i++)
        squares[i] = i * i;
    std::printf("unordered_map: %u entries, 7 -> %d, 99 -> %d\n", unsigned(squares.size()), squares[7],
                squares[99]);
    std::array<int, 4> array{4, 3, 2, 1};
    std::sort(array.begin(), array.end());
    print("array", array);
    // 0xA5C is 1010 0101 1100, printed highest bit first, with 6 bits set.
    std::bitset<12> bits(0xA5C);
    std::printf("bitset: %s count %u\n", bits.to_string().c_str(), unsigned(bits.count()));
}

void strings()
{
    std::string text = "Hello";
    text += ", DOS";
    text.append(3, '!');
    std::printf("string: %s (%u)\n", text.c_str(), unsigned(text.size()));
    std::printf("find: %u substr: %s\n", unsigned(text.find("DOS")), text.substr(7, 3).c_str());
    std::string long_text(100, 'x');
    // Takes out 80 characters and puts in 6, leaving 100 - 80 + 6 = 26. The substr from 8 then
    // shows both seams: xxmiddlexx.
    long_text.replace(10, 80, "middle");
    std::printf("replace: %u %s\n", unsigned(long_text.size()), long_text.substr(8, 10).c_str());
    std::printf("to_string: %s %s stoi: %d\n", std::to_string(-1234).c_str(), std::to_string(42u).c_str(),
                std::stoi("  -77xyz"));
    std::string_view view = "one two three";
    view.remove_prefix(4);
    // A view has no terminating NUL of its own, so its length must go to printf as the precision,
    // which has to be an int.
    std::printf("string_view: %.*s\n", int(view.size()), view.data());
    // compare() promises only the sign of its result, so the test against 0 is printed, not the
    // value.
    std::printf("compare: %d %d\n", std::string("abc").compare("abd") < 0,
                std::string("b") > std::string("a"));
}

void algorithms()
{
    std::vector<int> numbers(20);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::printf("accumulate: %d\n", std::accumulate(numbers.begin(), numbers.end(), 0));
    std::reverse(numbers.begin(), numbers.end());
    // The stable form keeps the order within each half, which makes the output predictable: 20 18
    // ... 2, then 19 17 ... 1.
    std::stable_partition(numbers.begin(), numbers.end(), [](int n) { return n % 2 == 0; });
    print("partition", numbers);
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    // The numbers now run downwards and lower_bound needs them ascending, hence the reverse
    // iterators. Seen from the back they are 1, 2, 3 ..., so 7 is at 6.
    std::printf("lower_bound of 7: %d\n",
                int(std::lower_bound(numbers.rbegin(), numbers.rend(), 7) - numbers.rbegin()));
    std::vector<int> permutation{1, 2, 3};
    int count = 1;
    // next_permutation returns false when it wraps round to the sorted order. The starting order
    // is the 1 in count, and five more steps make 6.
    while (std::next_permutation(permutation.begin(), permutation.end()))
        count++;
    std::vector<int> repeated{1, 1, 2, 2, 2, 3, 1};
    // unique merges only neighbouring equals and returns the new end, and erase cuts off what is
    // left behind it. The last 1 has no equal neighbour and stays: 1 2 3 1.
    repeated.erase(std::unique(repeated.begin(), repeated.end()), repeated.end());
    std::printf("permutations: %d\n", count);
    print("unique", repeated);
    auto [low, high] = std::minmax_element(repeated.begin(), repeated.end());
    std::printf("minmax: %d %d\n", *low, *high);
}

// Reports its construction and destruction, so that the output shows the moment at which a smart
// pointer lets go of it.
struct Node {
    explicit Node(int value)
        : value(value)
    {
        std::printf("node %d made\n", value);
    }
    ~Node() { std::printf("node %d gone\n", value); }
    int value;
};

void smart_pointers()
{
    auto unique = std::make_unique<Node>(1);
    std::unique_ptr<Node> moved = std::move(unique);
    std::printf("unique: %d %d\n", unique == nullptr, moved->value);
    std::weak_ptr<Node> weak;
    {
        auto shared = std::make_shared<Node>(2);
        auto copy = shared;
        weak = shared;
        std::printf("shared: use_count %ld, lock %d\n", shared.use_count(), weak.lock()->value);
    }
    // Both shared owners ended with the block, so node 2 is already gone; a weak_ptr does not keep
    // it alive. Node 1 lives until the function returns, so its line comes last.
    std::printf("weak expired: %d\n", weak.expired());
}

void vocabulary()
{
    std::optional<int> none;
    std::optional<int> some = 5;
    std::printf("optional: %d %d %d\n", none.has_value(), *some, none.value_or(-1));
    std::variant<int, std::string> variant = std::string("text");
    std::printf("variant: index %u holds %s\n", unsigned(variant.index()),
                std::get<std::string>(variant).c_str());
    variant = 12;
    // The lambda is instantiated for both alternatives, so its body must compile for an int and a
    // string alike; sizeof does. After the assignment above it is the int that is visited.
    std::visit(
        [](auto &&value) { std::printf("visit: %s\n", sizeof(value) == sizeof(int) ? "int" : "string"); },
        variant);
    std::any any = 3;
    std::printf("any: %d\n", std::any_cast<int>(any));
    auto tuple = std::make_tuple(1, 'b', std::string("c"));
    std::printf("tuple: %d %c %s\n", std::get<0>(tuple), std::get<1>(tuple), std::get<2>(tuple).c_str());
    std::function<int(int)> twice = [](int n) { return 2 * n; };
    std::printf("function: %d\n", twice(21));
    using namespace std::chrono_literals;
    // The sum takes the finer unit, 3500 ms, and duration_cast truncates it to 3 s.
    auto total = 1500ms + 2s;
    std::printf("chrono: %lld ms = %lld s\n", (long long)total.count(),
                (long long)std::chrono::duration_cast<std::chrono::seconds>(total).count());
}

// A NaN is printed by hand, since its sign and spelling in printf can differ between C libraries.
template <typename T> void print_part(T x)
{
    if (std::isnan(x))
        std::printf(" nan");
    else
        std::printf(" %g", double(x));
}

// Products and quotients through the compiler's helpers (__mulsc3,
// __divdc3, ...), with C's rules for infinities: an infinite factor or a
// zero divisor gives an infinite result, not a NaN.
template <typename T> void complex_numbers(const char *type)
{
    using complex = std::complex<T>;
    const T infinity = std::numeric_limits<T>::infinity();
    // The first two are plain arithmetic: -5 + 10i and 0.44 + 0.08i. The third counts as infinite
    // even if only one of its parts is, and a finite number over an infinite one gives zero.
    const complex results[] = {
        complex(1, 2) * complex(3, 4),
        complex(1, 2) / complex(3, 4),
        complex(infinity, std::numeric_limits<T>::quiet_NaN()) * complex(2, 0),
        complex(1, 1) / complex(0, 0),
        complex(1, 1) / complex(infinity, infinity),
    };
    std::printf("complex<%s>:", type);
    for (const complex &z : results) {
        print_part(z.real());
        print_part(z.imag());
        std::printf(";");
    }
    std::printf("\n");
}

void numbers()
{
    // 2.5 KB of state each: static, as a .COM's stack has no room for them.
    static std::mt19937 generator;
    // Discards 9999 values so that the next is the 10000th, which the C++ standard fixes for the
    // default seed.
    for (int i = 1; i < 10000; i++)
        generator();
    std::printf("mt19937 10000th: %lu\n", (unsigned long)generator());
    static std::mt19937 seeded(2027);
    // The standard leaves the mapping from generator to range open, so these throws agree only
    // between builds whose libraries do it the same way.
    std::uniform_int_distribution<int> dice(1, 6);
    std::printf("dice:");
    for (int i = 0; i < 10; i++)
        std::printf(" %d", dice(seeded));
    std::printf("\n");
    char digits[32];
    // to_chars writes no terminating NUL; the returned end is what bounds both the printing and
    // from_chars.
    auto end = std::to_chars(digits, digits + sizeof digits, -987654321).ptr;
    int parsed = 0;
    std::from_chars(digits, end, parsed);
    std::printf("to_chars: %.*s from_chars: %d\n", int(end - digits), digits, parsed);
    end = std::to_chars(digits, digits + sizeof digits, 255, 16).ptr;
    std::printf("hex: %.*s\n", int(end - digits), digits);
    complex_numbers<float>("float");
    complex_numbers<double>("double");
}

#ifndef CXX_CHECK_HEADER_ONLY
void streams()
{
    std::ostringstream out;
    // hex and setprecision stay in force until changed, hence the dec, while setw covers only the
    // next item: "ab" is padded to six, the "]" is not.
    out << "int " << 42 << " hex " << std::hex << 255 << std::dec << " double " << std::setprecision(4)
        << 3.14159 << " [" << std::setw(6) << std::left << "ab"
        << "]";
    std::cout << out.str() << '\n';
    std::istringstream in("7 8.5 word");
    int n = 0;
    double d = 0;
    std::string word;
    in >> n >> d >> word;
    std::cout << "parsed " << n << ' ' << d << ' ' << word << std::endl;
    std::cout << std::fixed << std::setprecision(2) << 2.0 / 3 << ' ' << std::boolalpha << true << '\n';
    // Through long double and back (exact both ways), a subnormal too.
    volatile double tenth = 0.1, tiny = 4.9e-324;
    // The volatile sources keep the compiler from folding the conversions, so they happen at run
    // time.
    const long double wide_tenth = tenth, wide_tiny = tiny;
    // cout still has fixed and boolalpha from the line before: defaultfloat undoes the first, and
    // the comparison prints as true. Seventeen digits are enough to tell any two doubles apart.
    std::cout << std::defaultfloat << std::setprecision(17) << double(wide_tenth) << ' ' << double(wide_tiny)
              << ' ' << (wide_tenth > wide_tiny) << '\n';
}

struct Tracker {
    explicit Tracker(int frame)
        : frame(frame)
    { }
    ~Tracker() { std::cout << "frame " << frame << " unwound\n"; }
    int frame;
};

struct CheckError : std::runtime_error {
    CheckError(const std::string &what, int depth)
        : std::runtime_error(what)
        , depth(depth)
    { }
    int depth;
};

// Recurses until depth 4 and throws there, so it must be entered at 4 or less. Starting from 1,
// the trackers report 4, 3, 2, 1 before the handler prints.
void descend(int depth)
{
    Tracker tracker(depth);
    if (depth == 4)
        throw CheckError("deep enough", depth);
    descend(depth + 1);
}

void exceptions()
{
    try {
        descend(1);
    } catch (const std::exception &error) {
        std::cout << "caught by base: " << error.what() << '\n';
    }
    try {
        try {
            descend(3);
        } catch (const CheckError &error) {
            std::cout << "caught at depth " << error.depth << ", rethrown\n";
            // A bare throw passes on the same exception object, not a copy.
            throw;
        }
    } catch (...) {
        std::cout << "caught by ...\n";
    }
    try {
        std::vector<int> empty;
        empty.at(3);
    } catch (const std::out_of_range &error) {
        std::cout << "out_of_range: " << error.what() << '\n';
    }
    try {
        // Position 10 is past the size of 3, which throws std::out_of_range, caught here through
        // its base.
        std::string("abc").substr(10);
    } catch (const std::logic_error &error) {
        std::cout << "logic_error: " << error.what() << '\n';
    }
    try {
        std::any any = 1;
        // any_cast wants the exact type held and does not convert, so asking an int for a double
        // throws.
        std::any_cast<double>(any);
    } catch (const std::bad_cast &error) {
        std::cout << "bad_any_cast: " << error.what() << '\n';
    }
    // Half the address space: more than either machine gives.
    volatile size_t too_much = size_t(-1) / 2;
    try {
        // The size is volatile so that the compiler cannot judge or drop the allocation.
        char *memory = new char[too_much];
        std::cout << "allocated\n";
        delete[] memory;
    } catch (const std::bad_alloc &error) {
        std::cout << "bad_alloc: " << error.what() << '\n';
    }
    // This form returns null instead of throwing, and delete[] of null does nothing.
    char *nothing = new (std::nothrow) char[too_much];
    std::cout << "nothrow new: " << (nothing == nullptr ? "null" : "memory") << '\n';
    delete[] nothing;
    // Keeps the thrown 17 alive after its handler has ended, to be thrown again below.
    std::exception_ptr saved;
    try {
        throw 17;
    } catch (...) {
        saved = std::current_exception();
    }
    try {
        std::rethrow_exception(saved);
    } catch (int value) {
        std::cout << "exception_ptr: " << value << '\n';
    }
}

// The virtual destructor makes the type polymorphic, which dynamic_cast to a derived class and
// typeid of the real type depend on, and lets unique_ptr<Shape> delete a Circle properly.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape { };
struct Square : Shape { };

void rtti()
{
    std::unique_ptr<Shape> shape = std::make_unique<Circle>();
    std::cout << "dynamic_cast: " << (dynamic_cast<Circle *>(shape.get()) != nullptr) << ' '
              << (dynamic_cast<Square *>(shape.get()) != nullptr) << '\n';
    std::cout << "typeid: " << typeid(*shape).name() << ' ' << (typeid(*shape) == typeid(Circle)) << '\n';
    try {
        // A reference cannot be null, so a failed cast of one throws where the pointer form above
        // gives nullptr.
        Shape &reference = *shape;
        (void)dynamic_cast<Square &>(reference);
    } catch (const std::bad_cast &error) {
        std::cout << "bad_cast: " << error.what() << '\n';
    }
}
#endif

}  // namespace

// The header-only check is two programs (CXX_CHECK_HEADER_ONLY 1 and 2):
// one .COM holding all of it would leave its heap and stack no room.
int main()
{
#if !defined(CXX_CHECK_HEADER_ONLY) || CXX_CHECK_HEADER_ONLY == 1
    containers();
    strings();
    algorithms();
#endif
#if !defined(CXX_CHECK_HEADER_ONLY) || CXX_CHECK_HEADER_ONLY == 2
    smart_pointers();
    vocabulary();
    numbers();
#endif
#ifndef CXX_CHECK_HEADER_ONLY
    // Sends out what printf has buffered before std::cout writes to the same output, so that the
    // lines keep their order.
    std::fflush(stdout);
    streams();
    exceptions();
    rtti();
#endif
    return 0;
}
