#include "platform/system_snapshot.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/proc_text.h"
#include "platform/linux/process_listing.h"
#include "platform/linux/sleeping_child.h"

namespace orvane {
namespace {

TEST(LinuxSystemSnapshot, MemoryMatchesTheKernelsPageCount) {
  const auto m = platform::read_memory();
  const auto pages = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES));
  const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(m.totalBytes, pages * pageSize);
  EXPECT_GT(m.availableBytes, 0u);
  EXPECT_LE(m.availableBytes, m.totalBytes);
}

TEST(LinuxSystemSnapshot, CpuCountsEveryProcessorAndTimeMovesForward) {
  const auto before = platform::read_cpu();
  EXPECT_EQ(before.processors, static_cast<std::uint32_t>(::sysconf(_SC_NPROCESSORS_CONF)));
  EXPECT_GT(before.total, before.busy);
  const auto now = platform::read_cpu();
  EXPECT_GE(now.total, before.total);
  EXPECT_GE(now.busy, before.busy);
}

TEST(LinuxSystemSnapshot, ListsThisProcessByItsExecutablesName) {
  const auto cache = platform::make_process_cache();
  const auto list = platform::read_processes(*cache);
  const auto self = std::find_if(list.begin(), list.end(),
                                 [](const auto& p) { return p.pid == static_cast<std::uint32_t>(::getpid()); });
  ASSERT_NE(self, list.end());
  EXPECT_EQ(self->name, std::filesystem::read_symlink("/proc/self/exe").filename().string());
  EXPECT_GT(self->workingSetBytes, 0u);
  EXPECT_GT(self->startTime, 0u);
  EXPECT_TRUE(self->running);
  // Kernel threads have no executable: they go by the kernel's name.
  const auto kthreadd = std::find_if(list.begin(), list.end(), [](const auto& p) { return p.pid == 2; });
  if (kthreadd != list.end()) {
    EXPECT_EQ(kthreadd->name, "kthreadd");
  }
}

std::size_t open_descriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                std::filesystem::directory_iterator()));
}

const platform::ProcessReading* find_pid(const std::vector<platform::ProcessReading>& list, pid_t pid) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [pid](const auto& p) { return p.pid == static_cast<std::uint32_t>(pid); });
  return it == list.end() ? nullptr : &*it;
}

// This process's descriptors open on files of process `pid`.
int files_kept_for(pid_t pid) {
  const std::string prefix = "/proc/" + std::to_string(pid) + "/";
  int count = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code gone;
    if (std::filesystem::read_symlink(fd.path(), gone).string().starts_with(prefix)) ++count;
  }
  return count;
}

TEST(LinuxProcessCache, KeptFilesFollowTheProcessAndCloseWhenItExits) {
  const auto cache = platform::make_process_cache();
  pid_t gone = -1;
  {
    platform::SleepingChild child;
    ASSERT_GT(child.pid, 0);
    gone = child.pid;
    const auto list = platform::read_processes(*cache);
    const auto* seen = find_pid(list, child.pid);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(files_kept_for(child.pid), 3) << "its stat, io and statm files stay open";
    // Read again through the open files: the same process, with its figures.
    const auto again = platform::read_processes(*cache);
    const auto* still = find_pid(again, child.pid);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->startTime, seen->startTime);
    EXPECT_EQ(still->name, "sleep");
    EXPECT_GT(still->workingSetBytes, 0u);
  }
  const auto after = platform::read_processes(*cache);
  EXPECT_EQ(find_pid(after, gone), nullptr);
  EXPECT_EQ(files_kept_for(gone), 0);
}

TEST(LinuxProcessCache, AnExecIsSeenUnderTheNewName) {
  // A forked copy of this test program that turns into `sleep` when told to.
  int go[2];
  ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    char byte = 0;
    if (::read(go[0], &byte, 1) == 1) ::execlp("sleep", "sleep", "60", nullptr);
    ::_exit(1);
  }
  ::close(go[0]);
  const auto cache = platform::make_process_cache();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  const auto list = platform::read_processes(*cache);
  ASSERT_NE(find_pid(list, pid), nullptr);
  EXPECT_EQ(find_pid(list, pid)->name, self);
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  ::close(go[1]);
  // Wait for the exec to finish: the kernel's name changes with it.
  for (int tries = 0; tries < 2000; ++tries) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name == "sleep") break;
    ::usleep(5000);
  }
  const auto after = platform::read_processes(*cache);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ASSERT_NE(find_pid(after, pid), nullptr);
  EXPECT_EQ(find_pid(after, pid)->name, "sleep");
}

// A one-thread child that waits for an order on a pipe: 'c' burns processor time, 'w' writes
// a MiB to a file of its own; it answers each order done, and exits on end of file.
struct ObedientChild {
  pid_t pid = -1;
  int orders = -1;
  int done = -1;
  std::filesystem::path file;

  ObedientChild() {
    file = std::filesystem::temp_directory_path() / ("orvane-obedient-" + std::to_string(::getpid()));
    int to[2];
    int from[2];
    if (::pipe2(to, O_CLOEXEC) != 0 || ::pipe2(from, O_CLOEXEC) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(to[1]);
      ::close(from[0]);
      char order = 0;
      while (::read(to[0], &order, 1) == 1) {
        if (order == 'c') {
          const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(80);
          volatile unsigned spin = 0;
          while (std::chrono::steady_clock::now() < until) spin = spin + 1;
        } else if (order == 'w') {
          const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
          static char mib[1 << 20];
          if (fd >= 0 && ::write(fd, mib, sizeof mib) != static_cast<ssize_t>(sizeof mib)) ::_exit(2);
          ::close(fd);
        }
        if (::write(from[1], &order, 1) != 1) ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(to[0]);
    ::close(from[1]);
    orders = to[1];
    done = from[0];
  }
  ObedientChild(const ObedientChild&) = delete;
  ObedientChild& operator=(const ObedientChild&) = delete;
  ~ObedientChild() {
    if (orders >= 0) ::close(orders);
    if (done >= 0) ::close(done);
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  void obey(char order) const {
    char answer = 0;
    ASSERT_EQ(::write(orders, &order, 1), 1);
    ASSERT_EQ(::read(done, &answer, 1), 1);
  }
  char state() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
  }
  void wait_for_state(bool stopped) const {
    for (int tries = 0; tries < 2000 && (state() == 'T') != stopped; ++tries) ::usleep(1000);
  }
};

// A one-thread process that sat still is answered from what its last stat line said; each
// thing it does after that is in the very next reading.
TEST(LinuxProcessCache, AProcessThatSatStillIsKnownAndWhatItDoesNextIsSeenAtOnce) {
  ObedientChild child;
  ASSERT_GT(child.pid, 0);
  const auto cache = platform::make_process_cache();
  const auto reading = [&] {
    const auto list = platform::read_processes(*cache);
    const auto* p = find_pid(list, child.pid);
    return p ? std::optional(*p) : std::nullopt;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(reading());  // its schedstat file is kept from the second
  const auto before = *reading();
  const struct {
    const char* what;
    std::function<void()> act;
    std::function<void(const platform::ProcessReading&, const platform::ProcessReading&)> check;
  } steps[] = {
      {"sat still", [] {},
       [](const auto& was, const auto& now) {
         EXPECT_EQ(now.cpuTime, was.cpuTime);
         EXPECT_EQ(now.writtenBytes, was.writtenBytes);
         EXPECT_TRUE(now.running);
         EXPECT_GT(now.workingSetBytes, 0u);
       }},
      {"worked", [&] { child.obey('c'); },
       [](const auto& was, const auto& now) { EXPECT_GT(now.cpuTime, was.cpuTime); }},
      {"wrote a MiB", [&] { child.obey('w'); },
       [](const auto& was, const auto& now) { EXPECT_GE(now.writtenBytes, was.writtenBytes + (1u << 20)); }},
      {"was stopped",
       [&] {
         ::kill(child.pid, SIGSTOP);
         child.wait_for_state(true);
       },
       [](const auto&, const auto& now) { EXPECT_FALSE(now.running); }},
      {"stayed stopped", [] {}, [](const auto&, const auto& now) { EXPECT_FALSE(now.running); }},
      {"went on",
       [&] {
         ::kill(child.pid, SIGCONT);
         child.wait_for_state(false);
       },
       [](const auto&, const auto& now) { EXPECT_TRUE(now.running); }},
  };
  platform::ProcessReading was = before;
  for (const auto& step : steps) {
    step.act();
    const auto now = reading();
    ASSERT_TRUE(now) << step.what;
    step.check(was, *now);
    was = *now;
  }
  // It exits and is not collected yet: a zombie is not listed, though it never runs again.
  ::close(child.orders);
  child.orders = -1;
  for (int tries = 0; tries < 2000 && child.state() != 'Z'; ++tries) ::usleep(1000);
  EXPECT_FALSE(reading());
  EXPECT_FALSE(reading());
}

bool loadavg_counts_equal(const std::string& a, const std::string& b) {
  const auto x = platform::parse_loadavg_tasks(a);
  return x && x == platform::parse_loadavg_tasks(b);
}

std::string loadavg_text() {
  std::ifstream in("/proc/loadavg");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A process started after a reading is in the next one, and one that ended is not, whether
// /proc was listed again or not; /proc is listed again only when a task came or went.
TEST(LinuxProcessCache, ANewProcessIsSeenAtTheNextReadingAndAQuietOneListsNothingAgain) {
  const auto cache = platform::make_process_cache();
  platform::read_processes(*cache);
  pid_t ended = -1;
  {
    platform::SleepingChild child;
    ASSERT_GT(child.pid, 0);
    ended = child.pid;
    EXPECT_NE(find_pid(platform::read_processes(*cache), child.pid), nullptr);
  }
  EXPECT_EQ(find_pid(platform::read_processes(*cache), ended), nullptr);

  // A quiet pair of readings on a busy machine is a matter of luck: try a few times.
  bool quiet = false;
  for (int attempt = 0; attempt < 200 && !quiet; ++attempt) {
    const std::string before = loadavg_text();
    platform::read_processes(*cache);
    const std::uint64_t listings = platform::process_listings(*cache);
    platform::read_processes(*cache);
    const std::string after = loadavg_text();
    if (!loadavg_counts_equal(before, after)) continue;
    quiet = true;
    EXPECT_EQ(platform::process_listings(*cache), listings);
  }
  if (!quiet) GTEST_SKIP() << "tasks came and went throughout: no quiet pair of readings to check";
}

TEST(LinuxProcessCache, KeepsNoMoreFilesThanHalfTheDescriptorLimit) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const std::size_t base = open_descriptors();
  rlimit low = saved;
  low.rlim_cur = std::min<rlim_t>(saved.rlim_max, base + 64);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<std::unique_ptr<platform::SleepingChild>> children;
  for (int i = 0; i < 80; ++i) children.push_back(std::make_unique<platform::SleepingChild>());
  const auto cache = platform::make_process_cache();
  const auto bounded = platform::read_processes(*cache);
  const std::size_t kept = open_descriptors() - base;
  ::setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_LE(kept, static_cast<std::size_t>(low.rlim_cur / 2) + 1) << "the processes' files and /proc itself";
  const auto unbounded = platform::read_processes(*platform::make_process_cache());
  for (const auto& child : children) {
    const auto* a = find_pid(bounded, child->pid);
    const auto* b = find_pid(unbounded, child->pid);
    ASSERT_NE(a, nullptr) << "every process is listed, kept or not";
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->startTime, b->startTime);
    EXPECT_GT(a->workingSetBytes, 0u);
  }
}

TEST(LinuxSystemSnapshot, CountsOnlyInterfacesWithADeviceThatAreUp) {
  for (const auto& i : platform::read_interfaces()) {
    EXPECT_NE(i.id, "lo");
    EXPECT_TRUE(std::filesystem::exists("/sys/class/net/" + i.id + "/device")) << i.id;
  }
}

// The descriptors of this process that are open on `target` (by what /proc/self/fd links to).
std::vector<int> descriptors_on(const std::string& target) {
  std::vector<int> fds;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    if (std::filesystem::read_symlink(entry.path(), ignored) == target) {
      fds.push_back(std::stoi(entry.path().filename().string()));
    }
  }
  std::sort(fds.begin(), fds.end());
  return fds;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A kernel thread has no memory of its own: it is listed with none and its statm file is never
// kept open, while this process's is.
TEST(LinuxSystemSnapshot, KernelThreadsAreListedWithoutMemoryAndNoStatmKept) {
  const auto cache = platform::make_process_cache();
  platform::read_processes(*cache);
  const auto list = platform::read_processes(*cache);
  std::set<std::filesystem::path> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    open.insert(std::filesystem::read_symlink(entry.path(), ignored));
  }
  int kernelThreads = 0;
  for (const auto& p : list) {
    const std::string dir = "/proc/" + std::to_string(p.pid);
    // The ninth field of stat (the seventh after the name) holds the flags; PF_KTHREAD is 0x200000.
    const std::string stat = file_text(dir + "/stat");
    if (stat.empty()) continue;  // gone since
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int i = 0; i < 7; ++i) fields >> field;
    if (field.empty() || (std::stoull(field) & 0x00200000) == 0) continue;
    ++kernelThreads;
    EXPECT_EQ(p.workingSetBytes, 0u) << p.pid;
    EXPECT_FALSE(open.contains(dir + "/statm")) << p.pid;
  }
  EXPECT_TRUE(open.contains("/proc/" + std::to_string(::getpid()) + "/statm"));
  if (kernelThreads == 0) GTEST_SKIP() << "no kernel threads are visible here";
}

// /proc/stat, /proc/meminfo and the interfaces' counters stay open across refreshes, each
// through one descriptor, and every refresh reads what the kernel says at that moment.
TEST(LinuxSystemSnapshot, KeptSystemFilesStayOpenOnceAndReadTheKernelsNewFigures) {
  const auto first = platform::read_cpu();
  platform::read_memory();
  platform::read_interfaces();
  const auto statFds = descriptors_on("/proc/stat");
  const auto meminfoFds = descriptors_on("/proc/meminfo");
  ASSERT_EQ(statFds.size(), 1u);
  ASSERT_EQ(meminfoFds.size(), 1u);

  // Busy until the kernel's own count has moved past the first reading.
  platform::CpuReading fresh;
  do {
    fresh = platform::parse_proc_stat(file_text("/proc/stat"));
  } while (fresh.total <= first.total);
  std::vector<std::pair<std::string, std::uint64_t>> received;
  for (const auto& i : platform::read_interfaces()) {
    received.emplace_back(i.id, std::stoull(file_text("/sys/class/net/" + i.id + "/statistics/rx_bytes")));
  }
  for (int refresh = 0; refresh < 5; ++refresh) {
    EXPECT_GE(platform::read_cpu().total, fresh.total);
    EXPECT_GT(platform::read_memory().totalBytes, 0u);
    const auto interfaces = platform::read_interfaces();
    for (const auto& [id, bytes] : received) {
      const auto i = std::find_if(interfaces.begin(), interfaces.end(), [&](const auto& r) { return r.id == id; });
      if (i != interfaces.end()) {
        EXPECT_GE(i->receivedBytes, bytes) << id;
      }
    }
  }
  EXPECT_EQ(descriptors_on("/proc/stat"), statFds);
  EXPECT_EQ(descriptors_on("/proc/meminfo"), meminfoFds);
}

}  // namespace
}  // namespace orvane
