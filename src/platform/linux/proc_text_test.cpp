/*
 * Feeds literal /proc text to each parser and compares the result with values worked out by hand,
 * so no test here depends on the machine it runs on. The parsers report bad input in two ways: the
 * pid stat and loadavg ones return an empty optional, while the others give zeros, which a caller
 * cannot tell from a real zero. The tables pin that difference along with the accepted formats.
 */
#include "platform/linux/proc_text.h"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

using namespace std::string_view_literals;

// Fields 4 to 24 after the state, with parent 1, flags 4194304, utime 7, stime 3, 3 threads,
// starttime 500, rss 42.
constexpr std::string_view kTail = " 1 1234 1234 0 -1 4194304 100 0 0 0 7 3 0 0 20 0 3 0 500 123456 42 18446744073709551615 1\n";

// The process name is free text, so it may hold spaces, parentheses, newlines or bytes that are
// not UTF-8, and only the last ')' marks its end. In the pid 77 case, stopping at the first ')'
// would give the name "a", state S and flags 2129984; the right answer is state R and the flags
// from kTail.
TEST(PidStat, TheNameRunsToTheLastParenthesisWhateverItHolds) {
  const struct {
    std::string line;
    std::string_view name;
    char state;
  } cases[] = {
      {"1234 (sleep) S" + std::string(kTail), "sleep", 'S'},
      {"77 (a) S 1 1 1 0 -1 2129984 x) R" + std::string(kTail), "a) S 1 1 1 0 -1 2129984 x", 'R'},
      {"9 (two\nlines) T" + std::string(kTail), "two\nlines", 'T'},
      {"9 (\xFF\xFE (\xC3) Z" + std::string(kTail), "\xFF\xFE (\xC3", 'Z'},
      {"5 ()) S" + std::string(kTail), ")", 'S'},
      {"5 (() S" + std::string(kTail), "(", 'S'},
      {"5 () D" + std::string(kTail), "", 'D'},
  };
  for (const auto& c : cases) {
    const auto stat = parse_pid_stat(c.line);
    // Stops the test here on a failed parse, since the lines below dereference the optional.
    ASSERT_TRUE(stat) << c.line;
    EXPECT_EQ(stat->name, c.name);
    EXPECT_EQ(stat->state, c.state);
    EXPECT_EQ(stat->parentId, 1u);
    EXPECT_EQ(stat->flags, 4194304u);
    EXPECT_EQ(stat->userTicks, 7u);
    EXPECT_EQ(stat->systemTicks, 3u);
    EXPECT_EQ(stat->threads, 3u);
    EXPECT_EQ(stat->startTicks, 500u);
    // The tail goes on after rss with two more numbers, so fields past the last one needed are
    // ignored.
    EXPECT_EQ(stat->residentPages, 42u);
  }
}

// One bad field makes the whole line unreadable; no partly filled result comes back. The fields
// are unsigned, so a minus sign is an error and does not wrap to a huge count. The last case has a
// starttime of twenty nines, above the 64-bit maximum of 18446744073709551615.
TEST(PidStat, ALineWithoutItsNameOrFieldsIsUnreadable) {
  const std::string cases[] = {
      "",
      "1234 sleep S" + std::string(kTail),                            // no parentheses
      "1234 (sleep S" + std::string(kTail),                           // never closed
      "1234 )sleep( S" + std::string(kTail),                          // closed before opened
      "1234 (sleep) S 1 1234 1234 0 -1 4194304 100 0 0 0 7 3 0 0 20 0 1 0 500 123456\n",  // cut before rss
      "1234 (sleep) SS" + std::string(kTail),                         // a state is one letter
      "1234 (sleep) S -1 1234 1234 0 -1 4194304 100 0 0 0 7 3 0 0 20 0 1 0 500 123456 42\n",  // negative parent
      "1234 (sleep) S 1 1234 1234 0 -1 4194304 100 0 0 0 -7 3 0 0 20 0 1 0 500 123456 42\n",  // negative utime
      "1234 (sleep) S 1 1234 1234 0 -1 0x400000 100 0 0 0 7 3 0 0 20 0 1 0 500 123456 42\n",  // flags not decimal
      "1234 (sleep) S 1 1234 1234 0 -1 4194304 100 0 0 0 7 3 0 0 20 0 1 0 99999999999999999999 1 42\n",  // too big
  };
  for (const auto& line : cases) EXPECT_FALSE(parse_pid_stat(line)) << line;
}

// Text may end right after the second number. A second field that is not a number gives 0; the
// parser does not skip ahead to the 5 in "10963 x 5".
TEST(Statm, ResidentIsTheSecondNumber) {
  const struct {
    std::string_view text;
    std::uint64_t pages;
  } cases[] = {
      {"10963 16442 1346 6 0 6089 0\n", 16442},
      {"10963 16442", 16442},
      {"10963\n", 0},
      {"10963 x 5\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_statm_resident(c.text), c.pages) << c.text;
}

// The fields before the third must be numbers too: "x 1 2" gives 0, although its third field reads
// as 2.
TEST(SchedStat, TimesRunIsTheThirdNumber) {
  const struct {
    std::string_view text;
    std::uint64_t runs;
  } cases[] = {
      {"30866437 2047812 201\n", 201},
      {"0 0 0\n", 0},  // a kernel that does not count
      {"30866437 2047812\n", 0},
      {"x 1 2\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_schedstat_runs(c.text), c.runs) << c.text;
}

// From "9/518 26625" the result takes 518 and 26625 and drops the 9 before the slash. One closing
// newline is optional, but a second one makes the text unreadable.
TEST(LoadavgTasks, TheTaskCountAndTheLastIdOrNothing) {
  const struct {
    std::string_view text;
    std::optional<TaskCounts> counts;
  } cases[] = {
      {"11.81 10.32 7.75 9/518 26625\n", TaskCounts{518, 26625}},
      {"0.00 0.00 0.00 1/1 1", TaskCounts{1, 1}},
      {"0.00 0.00 0.00 1/1 1\n\n", std::nullopt},
      {"0.00 0.00 0.00 1 26625\n", std::nullopt},  // no slash
      {"0.00 0.00 0.00 1/x 26625\n", std::nullopt},
      {"0.00 0.00 0.00 1/518 \n", std::nullopt},
      {"0.00 0.00 1/518 26625\n", std::nullopt},  // a field short
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_loadavg_tasks(c.text), c.counts) << c.text;
}

// In the first case the eight times up to steal add up to 531, and taking off idle 400 and iowait
// 50 leaves 81 busy. Adding the two guest values of 90 would count that time twice. With four
// fields, 1+2+3+4 gives 10, less idle 4 is 6. Processors are counted from the numbered cpuN lines,
// so the summary line alone gives 0.
TEST(ProcStat, BusyIsTotalWithoutIdleAndIowait) {
  const struct {
    std::string_view text;
    CpuReading cpu;
  } cases[] = {
      // user nice system idle iowait irq softirq steal, then guest times already inside user
      {"cpu  10 20 30 400 50 6 7 8 90 90\ncpu0 5 10 15 200 25 3 3 4 0 0\ncpu1 5 10 15 200 25 3 4 4 0 0\nintr 1\n",
       {.busy = 81, .total = 531, .processors = 2}},
      {"cpu 1 2 3 4\n", {.busy = 6, .total = 10, .processors = 0}},  // a kernel with four fields
      {"cpu0 1 2 3 4\ncpu1 1 2 3 4", {.busy = 0, .total = 0, .processors = 2}},
      {"intr 1\ncpu 1 2 3 4\n", {}},  // the processor lines come first or not at all
      {"cpu x y z\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const auto cpu = parse_proc_stat(c.text);
    EXPECT_EQ(cpu.busy, c.cpu.busy) << c.text;
    EXPECT_EQ(cpu.total, c.cpu.total) << c.text;
    EXPECT_EQ(cpu.processors, c.cpu.processors) << c.text;
  }
}

// A kB in this file is 1024 bytes, so 16000 kB becomes 16384000. Available memory is capped at the
// total, and with no total found it is 0 as well.
TEST(Meminfo, TotalAndAvailableInBytes) {
  const struct {
    std::string_view text;
    std::uint64_t total, available;
  } cases[] = {
      {"MemTotal:       16000 kB\nMemFree:          100 kB\nMemAvailable:    8000 kB\n", 16000 * 1024, 8000 * 1024},
      {"MemTotal: 100 kB\nMemAvailable: 200 kB\n", 100 * 1024, 100 * 1024},  // never more than the total
      {"MemTotal: 100 kB\n", 100 * 1024, 0},
      {"XMemTotal: 5 kB\nMemAvailable: 1 kB\n", 0, 0},  // a key counts only at a line start
      {"MemTotal: kB\n", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    const auto m = parse_meminfo(c.text);
    EXPECT_EQ(m.totalBytes, c.total) << c.text;
    EXPECT_EQ(m.availableBytes, c.available) << c.text;
  }
}

// "write_bytes:" also ends the earlier key "cancelled_write_bytes:", so a plain substring search
// would return 10 where 8192 is right. A key that is absent gives 0.
TEST(KeyedNumber, TheKeyMustStartALine) {
  constexpr auto io = "rchar: 5\ncancelled_write_bytes: 10\nread_bytes: 4096\nwrite_bytes: 8192\n"sv;
  EXPECT_EQ(keyed_number(io, "write_bytes:"), 8192u);
  EXPECT_EQ(keyed_number(io, "read_bytes:"), 4096u);
  EXPECT_EQ(keyed_number(io, "syscr:"), 0u);
  // Blanks before the number are skipped, but any other character there gives 0.
  EXPECT_EQ(leading_number(" \t42\n"), 42u);
  EXPECT_EQ(leading_number("x42"), 0u);
}

}  // namespace
}  // namespace orvane::platform
