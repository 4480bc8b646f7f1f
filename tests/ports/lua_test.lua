-- The Lua port's test script (compare.sh runs it as LUATEST.LUA on Linux
-- and in DOSBox, and compares what it prints line for line).  It prints
-- what the C library decides: number formatting and reading, the math
-- functions, patterns, errors through setjmp and longjmp, files, the
-- clock and the environment; nothing that differs by right between two
-- machines (addresses, table order, random numbers, today's date).

local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do
    parts[#parts + 1] = tostring((select(i, ...)))
  end
  print(table.concat(parts, " "))
end

print("-- string.format with numbers")
for _, x in ipairs({0, 1, -1, 0.1, 1 / 3, 2 / 3, 1e-5, 123456.789, 1e15, 1e16, 2 ^ 53, 2 ^ -1074, 1e300 * 10,
                    -1e300 * 10, 6.02214076e23, 1.5, 2.5, -0.0}) do
  print(string.format("%g|%.3f|%.10e|%14.6g|%-12.2f|%+.0f|%.17g", x, x, x, x, x, x, x))
end
print(string.format("%5d|%-5d|%05d|%x|%X|%o|%c%c|%5s|%-5s|%.2s|%%", 42, 42, 42, 255, 255, 8, 76, 117, "ab", "ab",
                    "abc"))
print(string.format("%q", 'a "quoted"\n\0string\\'))
show(1 / 0, -1 / 0, 0 / 0 ~= 0 / 0, math.huge, -math.huge, 2 ^ 63, -2 ^ 31, 100, 100.5, 1e100)
show(3 % 2, -3 % 2, 3 % -2, 5.5 % 2, -5.5 % 2)

print("-- tonumber")
for _, s in ipairs({"10", "  12  ", "0x10", "0XfF", "1e3", "-2.5e-3", ".5", "5.", "1e", "abc", "", " ", "0x",
                    "1 2", "inf", "nan", "1e400", "-1e400", "0x1p4", "12abc", "99999999999999999999"}) do
  show(string.format("%q", s), tonumber(s))
end
show(tonumber("z", 36), tonumber("7fffffff", 16), tonumber("ffffffff", 16), tonumber("777", 8), tonumber("102", 2),
     tonumber("  -ff  ", 16), tonumber("8", 8))
show(tostring(12), tostring(1.25), "10" + 5, "3" * "4", 10 .. 20, #tostring(1 / 3))

print("-- math")
show(math.floor(3.7), math.floor(-3.7), math.ceil(3.2), math.ceil(-3.2), math.abs(-4), math.max(1, 5, 3),
     math.min(2, -1))
show(math.sqrt(2), math.sin(1), math.cos(1), math.tan(1), math.asin(0.5), math.acos(0.5), math.atan(1),
     math.atan2(1, -1))
show(math.exp(1), math.log(10), math.log(8, 2), math.log10(1000), math.pow(2, 0.5), 2 ^ 0.5, 10 ^ -2)
show(math.sinh(1), math.cosh(1), math.tanh(0.5), math.fmod(7, 3), math.fmod(-7, 3), math.modf(3.75),
     math.modf(-3.75))
show(math.frexp(8), math.frexp(0.3), math.ldexp(0.75, 4), math.deg(math.pi), math.rad(180), math.pi)
show(math.sqrt(-1) ~= math.sqrt(-1), math.log(0), math.exp(1000), math.floor(2 ^ 40 + 0.5))
math.randomseed(7)
local r = math.random(1, 6)
show("random in range", r >= 1 and r <= 6, math.random() < 1)

print("-- string functions and patterns")
show(string.find("hello world", "o w"), string.find("hello", "l+"), string.find("a.b", ".", 1, true))
show(string.match("key = value", "(%w+)%s*=%s*(%w+)"), string.match("2027-01-02", "(%d+)-(%d+)-(%d+)"))
show(string.gsub("hello world", "o", "0"), string.gsub("abc", "%w", "%0%0"), string.gsub("a,b,,c", ",", ";", 2))
show(string.gsub("$name is $age", "%$(%w+)", {name = "Lua", age = "20"}))
show(string.gsub("THE (quick) fox", "%f[%a]%a+", function(w) return w:lower() end))
local words = {}
for w in string.gmatch("one two  three", "%a+") do
  words[#words + 1] = w
end
show(table.concat(words, ","), string.rep("ab", 3, "-"), ("x"):rep(0), string.reverse("abc"))
show(string.byte("ABC", 1, -1), string.char(72, 105), string.len("\0\1"), string.upper("MiXeD"), string.lower("MiXeD"))
show(string.sub("hello", 2, -2), string.sub("hello", -3), string.format("%s", nil), ("%d"):format(3.0))
show(string.find("[test]", "%[(.-)%]"), string.match("  trim  ", "^%s*(.-)%s*$") .. "|", string.find("abc", "b()"))

print("-- tables")
local t = {5, 2, 8, 1, 9, 3}
table.sort(t)
show(table.concat(t, " "), #t)
table.sort(t, function(a, b) return a > b end)
show(table.concat(t, " "))
table.insert(t, 1, 100)
table.insert(t, 7)
show(table.remove(t), table.remove(t, 1), table.concat(t, " "), select("#", table.unpack({1, 2, nil, 4}, 1, 4)))
local keys = {}
for k in pairs({banana = 1, apple = 2, cherry = 3, [10] = 4}) do
  keys[#keys + 1] = tostring(k)
end
table.sort(keys)
show(table.concat(keys, " "), next({}), rawlen({1, 2}), rawequal(t, t))
local mt = setmetatable({}, {__index = function(_, k) return k * 2 end, __call = function(_, x) return x + 1 end})
show(mt[21], mt(41), getmetatable("").__index == string)

print("-- closures, varargs and coroutines")
local function counter()
  local n = 0
  return function() n = n + 1 return n end
end
local c1, c2 = counter(), counter()
c1()
show(c1(), c2(), select("#", nil, nil), select(2, "a", "b", "c"))
local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
show(fib(20))
local gen = coroutine.wrap(function(a)
  local b = coroutine.yield(a + 1)
  local c = coroutine.yield(b * 2)
  return c .. "!"
end)
show(gen(1), gen(10), gen("end"))
local co = coroutine.create(function() error("inside") end)
local ok, message = coroutine.resume(co)
show(ok, message, coroutine.status(co))
show(coroutine.resume(coroutine.create(function(...) return select("#", ...), ... end), 1, 2, 3))

print("-- pcall and error")
show(pcall(error, "plain"))
show(type(select(2, pcall(error, {code = 42}))))
show(select(2, pcall(error, "with level", 1)))
show(pcall(function() local x = nil; return x.field end))
show(pcall(function() return 1 + {} end))
show(select(2, xpcall(function() error("deep") end, function(m) return "handled: " .. m end)))
local function recurse(n) if n == 0 then error("at the bottom") end return recurse(n - 1) + 1 end
show(pcall(recurse, 150))
show(pcall(string.rep))
show(select("#", pcall(error)))
show(load("return 1 +")) -- a syntax error's message
show(load("syntax error here"))
show(load("return ...", "chunk")(7, 8))

print("-- files")
local f = assert(io.open("LUAFILE.TXT", "w"))
show(io.type(f), io.type(42))
f:write("first line\n", 42, " ", 3.5, "\n", "third\n", "0x1F 1e2 -7 .5\n", "no newline at the end")
f:close()
show(io.type(f), pcall(f.write, f, "x"))
for line in io.lines("LUAFILE.TXT") do
  show("line:", line, #line)
end
f = assert(io.open("LUAFILE.TXT", "r"))
show(f:read("*l"), f:read("*n"), f:read("*n"), f:read("*l"))
show(f:read("*l"))
show(f:read("*n", "*n", "*n", "*n"))
show(f:read("*a"))
show(f:read("*a"), f:read("*l"), f:read(0))
show(f:seek("set", 6), f:read(4), f:seek("cur"))
f:close()
f = assert(io.open("LUAFILE.TXT", "r"))
local all = f:read("*a")
show(#all, select(2, all:gsub("\n", "")))
f:close()
f = assert(io.open("LUAFILE.TXT", "a+"))
f:write("\nappended")
f:seek("set", 0)
show(f:read("*l"))
f:close()
f = assert(io.open("LUABIN.DAT", "wb"))
f:write(string.char(0, 13, 10, 26, 255, 10))
f:close()
f = assert(io.open("LUABIN.DAT", "rb"))
show(string.byte(f:read("*a"), 1, -1))
show(f:seek("end"), f:seek("set", 2), f:read(1) == "\n", f:seek("cur", -2), f:read(1) == "\r")
f:close()
f = assert(io.open("LUAFILE.TXT"))
f:setvbuf("full", 64)
local count = 0
for _ in f:lines() do count = count + 1 end
f:close()
show("lines", count)
local missing, missing_message, missing_code = io.open("NOSUCH.TXT")
show(missing, missing_message:sub(1, 11), missing_code)
show((pcall(io.lines, "NOSUCH.TXT")))
io.write("io.write ", 1, " ", 2.5, "\n")
show(io.output() == io.stdout, io.type(io.stderr))

print("-- os")
show(os.rename("LUAFILE.TXT", "LUAREN.TXT"), io.open("LUAFILE.TXT") == nil)
show(os.remove("LUAREN.TXT"), os.remove("LUABIN.DAT"))
local gone, gone_message, gone_code = os.remove("LUAREN.TXT")
show(gone, gone_message:sub(1, 10), gone_code)
local name = os.tmpname()
show(type(name), #name > 0)
f = io.open(name, "w")
if f then
  f:write("temporary")
  f:close()
  show("tmpname usable", os.remove(name))
else
  show("tmpname usable", true)
end
show(os.getenv("LUATEST"), os.getenv("NO_SUCH_VARIABLE_HERE"))
local t0 = os.time({year = 2000, month = 1, day = 1, hour = 12, min = 30, sec = 15})
show(t0, os.date("!%Y-%m-%d %H:%M:%S", t0), os.date("!%c", 0), os.date("!%A %B %j %p %y %%", t0))
local d = os.date("!*t", 951782400) -- 2000-02-29
show(d.year, d.month, d.day, d.hour, d.min, d.sec, d.wday, d.yday, d.isdst)
show(os.time({year = 2024, month = 2, day = 30, hour = 0}), os.time({year = 1999, month = 13, day = 1, hour = 0}))
show(os.difftime(t0 + 90, t0), os.difftime(t0, t0 + 1))
local now = os.time()
show(type(now), now > 1500000000, os.date("%Y", now) + 0 >= 2017)
local clock = os.clock()
show(type(clock), clock >= 0, os.clock() >= clock)
local date_now = os.date("*t")
show(type(date_now.year), date_now.month >= 1 and date_now.month <= 12)

print("-- done")
