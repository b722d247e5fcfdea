#include "platform/system_snapshot.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <net/if.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/linux/kernel_thread.h"
#include "platform/linux/process_listing.h"
#include "platform/linux/proc_text.h"

namespace orvane::platform {

namespace {

// Reads a small pseudo-file (relative to dir) into buf; the count read, or -1.
long read_at(int dir, const char* path, char* buf, std::size_t cap) {
  const int fd = ::openat(dir, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // A pseudo-file that fits is produced whole by the first read; a short read is its end,
  // so no second read is spent to learn that.
  std::size_t used = 0;
  while (used < cap) {
    const std::size_t want = cap - used;
    const ssize_t n = ::read(fd, buf + used, want);
    if (n <= 0) break;
    used += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) < want) break;
  }
  ::close(fd);
  return static_cast<long>(used);
}

// A whole pseudo-file whose size is not known beforehand (/proc/stat grows with the CPUs).
std::string read_whole(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  std::array<char, 4096> chunk;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n <= 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// A system-wide pseudo-file kept open for the whole run. The kernel writes such a file anew
// for a read from offset 0, so a refresh costs one read instead of an open, reads and a close;
// a file that could not be kept open is opened for each read. A read that comes back short is
// the file's end: these files are produced whole before the first byte is handed out.
class KeptSystemFile {
 public:
  explicit KeptSystemFile(const char* path) : path_(path), fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
  KeptSystemFile(const KeptSystemFile&) = delete;
  KeptSystemFile& operator=(const KeptSystemFile&) = delete;
  ~KeptSystemFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::string read() const {
    if (fd_ < 0) return read_whole(path_);
    std::string text;
    std::array<char, 8192> chunk;
    for (;;) {
      const ssize_t n = ::pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(text.size()));
      if (n <= 0) break;
      text.append(chunk.data(), static_cast<std::size_t>(n));
      if (static_cast<std::size_t>(n) < chunk.size()) break;
    }
    return text;
  }

 private:
  const char* path_;
  int fd_;
};

std::uint64_t page_size() {
  static const auto size = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// "<pid>/<leaf>" in a fixed buffer; pid has at most 10 digits.
struct PidPath {
  char text[32];
  std::size_t base;
  explicit PidPath(std::string_view pid) : base(pid.size() + 1) {
    std::memcpy(text, pid.data(), pid.size());
    text[pid.size()] = '/';
  }
  const char* operator()(std::string_view leaf) {
    std::memcpy(text + base, leaf.data(), leaf.size());
    text[base + leaf.size()] = '\0';
    return text;
  }
};

// The executable's file name, which is what a user knows the program by; the kernel's short
// name (cut to 15 bytes, or no executable at all for kernel threads) only as a fallback.
std::string process_name(int proc, const char* exePath, std::string_view shortName) {
  std::array<char, PATH_MAX> target;
  const ssize_t n = ::readlinkat(proc, exePath, target.data(), target.size());
  if (n > 0 && static_cast<std::size_t>(n) < target.size()) {
    std::string_view exe(target.data(), static_cast<std::size_t>(n));
    constexpr std::string_view deleted = " (deleted)";
    if (exe.ends_with(deleted)) exe.remove_suffix(deleted.size());
    const auto slash = exe.rfind('/');
    if (slash != std::string_view::npos) exe.remove_prefix(slash + 1);
    if (!exe.empty()) return std::string(exe);
  }
  return std::string(shortName);
}

// "<pid>/task/<tid>/" of a thread other than the main one, which still holds the process's
// memory and executable after the main thread has exited; empty when none is left.
std::string live_thread_dir(int proc, std::string_view pid) {
  const std::string tasks = std::string(pid) + "/task";
  const int fd = ::openat(proc, tasks.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return {};
  }
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view tid(entry->d_name);
    if (tid.front() == '.' || tid == pid) continue;
    found = tasks + '/' + std::string(tid) + '/';
    break;
  }
  ::closedir(dir);
  return found;
}

// Reads an open pseudo-file afresh from its start into buf; the count read, or -1 once the
// process behind it has gone.
long reread(int fd, char* buf, std::size_t cap) {
  const ssize_t n = ::pread(fd, buf, cap, 0);
  return n > 0 ? static_cast<long>(n) : -1;
}

// A small pseudo-file through the descriptor kept for it, else opened for this one read.
long read_kept(int fd, int dir, const char* path, char* buf, std::size_t cap) {
  return fd >= 0 ? reread(fd, buf, cap) : read_at(dir, path, buf, cap);
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// What the cache keeps of one process. The open files belong to that very process: once it
// has exited they read nothing, even when its pid is reused.
struct KnownProcess {
  std::uint64_t startTime = 0;
  std::string shortName;  // the kernel's name when `name` was found: an exec changes it
  std::string name;
  int stat = -1;
  int io = -1;
  int statm = -1;
  int schedstat = -1;
  bool ioUnreadable = false;  // another user's process: its io file is not ours to open
  std::uint64_t seen = 0;     // the reading that last listed it
  // A process of one thread, as its last stat line said: its schedstat text, read before that
  // line, and what the line and the io file gave.
  bool oneThread = false;
  bool kernelThread = false;
  std::string schedText;
  ProcessReading last;
};

}  // namespace

struct ProcessCache {
  DIR* proc = nullptr;
  // The ids /proc listed last, and the task counts read just before that listing.
  std::vector<std::uint32_t> listed;
  std::optional<TaskCounts> listedAt;
  // /proc shows this process's own pid namespace, whose counts /proc/loadavg gives.
  bool ownNamespace = false;
  std::uint64_t listings = 0;
  std::unordered_map<std::uint32_t, KnownProcess> known;
  std::uint64_t reading = 0;
  std::size_t openFiles = 0;
  std::size_t maxOpenFiles = 0;

  ProcessCache() {
    // Half the descriptors this process may open, so the rest of the program never runs short.
    rlimit limit{};
    const rlim_t soft = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    maxOpenFiles = static_cast<std::size_t>(std::min<rlim_t>(soft / 2, 16384));
    std::array<char, 16> self{};
    const ssize_t n = ::readlink("/proc/self", self.data(), self.size() - 1);
    ownNamespace = n > 0 && std::string_view(self.data(), static_cast<std::size_t>(n)) == std::to_string(::getpid());
  }
  ProcessCache(const ProcessCache&) = delete;
  ProcessCache& operator=(const ProcessCache&) = delete;
  ~ProcessCache() {
    for (auto& [pid, p] : known) forget(p);
    if (proc) ::closedir(proc);
  }
  void forget(KnownProcess& p) {
    for (int* fd : {&p.stat, &p.io, &p.statm, &p.schedstat}) {
      if (*fd >= 0) --openFiles;
      close_fd(*fd);
    }
  }
  // Opens a pseudo-file to keep when the budget allows it; -1 when it does not (errno EMFILE)
  // or the open fails.
  int keep_open(int dir, const char* path) {
    if (openFiles >= maxOpenFiles) {
      errno = EMFILE;
      return -1;
    }
    const int fd = ::openat(dir, path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ++openFiles;
    return fd;
  }
};

void ProcessCacheDeleter::operator()(ProcessCache* cache) const { delete cache; }

ProcessCachePtr make_process_cache() { return ProcessCachePtr(new ProcessCache); }

std::uint64_t process_listings(const ProcessCache& cache) { return cache.listings; }

MemoryReading read_memory() {
  static const KeptSystemFile meminfo("/proc/meminfo");
  return parse_meminfo(meminfo.read());
}

CpuReading read_cpu() {
  static const KeptSystemFile stat("/proc/stat");
  return parse_proc_stat(stat.read());
}

// The ids of the processes /proc lists, in its order.
void list_process_ids(DIR* proc, std::vector<std::uint32_t>& ids) {
  ids.clear();
  ::rewinddir(proc);
  while (const dirent* entry = ::readdir(proc)) {
    const std::string_view pid(entry->d_name);
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), id);
    if (ec != std::errc() || end != pid.data() + pid.size() || pid.size() > 10) continue;
    ids.push_back(id);
  }
}

std::vector<ProcessReading> read_processes(ProcessCache& cache) {
  std::vector<ProcessReading> out;
  if (!cache.proc && !(cache.proc = ::opendir("/proc"))) return out;
  const int proc = ::dirfd(cache.proc);
  // Listing /proc is the largest single cost of a quiet refresh. While the task count and the
  // last task id stand where they stood before the last listing, no process was started or
  // ended since (a reused id is a new id handed out), so that listing still holds.
  static const KeptSystemFile loadavg("/proc/loadavg");
  const auto tasks = cache.ownNamespace ? parse_loadavg_tasks(loadavg.read()) : std::nullopt;
  if (!tasks || tasks != cache.listedAt || cache.listings == 0) {
    list_process_ids(cache.proc, cache.listed);
    ++cache.listings;
  }
  cache.listedAt = tasks;
  const std::uint64_t reading = ++cache.reading;
  std::array<char, 1024> stat;
  std::array<char, 512> io;
  std::array<char, 128> statm;
  std::array<char, 128> sched;
  std::array<char, 16> digits;
  for (const std::uint32_t id : cache.listed) {
    const char* digitsEnd = std::to_chars(digits.data(), digits.data() + digits.size(), id).ptr;
    const std::string_view pid(digits.data(), static_cast<std::size_t>(digitsEnd - digits.data()));

    PidPath path(pid);
    KnownProcess& known = cache.known[id];
    known.seen = reading;

    // A one-thread process that has not been put on a processor since its last stat line was
    // read cannot have changed what that line and its io file say: its times, state, name and
    // I/O change only while it runs. Only its memory may shrink meanwhile (reclaim), so statm
    // is read as ever. The schedstat file is kept open, so it belongs to that very process.
    if (known.oneThread && known.stat >= 0 && known.schedstat < 0) {
      known.schedstat = cache.keep_open(proc, path("schedstat"));
    }
    if (known.oneThread && known.schedstat >= 0) {
      const long n = reread(known.schedstat, sched.data(), sched.size());
      const std::string_view now(sched.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
      if (n > 0 && now == known.schedText && parse_schedstat_runs(now) > 0) {
        ProcessReading p = known.last;
        if (!known.kernelThread) {
          const long statmLen = read_kept(known.statm, proc, path("statm"), statm.data(), statm.size());
          if (statmLen > 0) {
            p.workingSetBytes = parse_statm_resident({statm.data(), static_cast<std::size_t>(statmLen)}) * page_size();
          }
        }
        out.push_back(std::move(p));
        continue;
      }
      known.schedText.assign(now);
    }
    known.oneThread = false;  // until a stat line says so below
    const auto read_stat = [&] {
      if (known.stat < 0) known.stat = cache.keep_open(proc, path("stat"));
      return read_kept(known.stat, proc, path("stat"), stat.data(), stat.size());
    };
    long statLen = read_stat();
    if (statLen <= 0 && known.stat >= 0) {
      // The process whose files were kept has exited; its pid may be a new process's now.
      cache.forget(known);
      known = KnownProcess{};
      known.seen = reading;
      statLen = read_stat();
    }
    if (statLen <= 0) continue;  // gone since the directory was listed
    const std::string_view statText(stat.data(), static_cast<std::size_t>(statLen));
    const auto fields = parse_pid_stat(statText);
    if (!fields || fields->state == 'X') continue;
    // A zombie has exited and only its parent has not collected it yet, unless other threads
    // still run: then only its main thread has exited, and the process lives and works on.
    const bool mainThreadGone = fields->state == 'Z';
    if (mainThreadGone && fields->threads <= 1) continue;
    ProcessReading p;
    p.pid = id;
    p.running = mainThreadGone || (fields->state != 'T' && fields->state != 't');
    p.cpuTime = fields->userTicks + fields->systemTicks;  // summed over all threads
    p.startTime = fields->startTicks;
    if (known.startTime != p.startTime) {
      // First seen, or a reused pid whose files were not kept: nothing known carries over.
      known.startTime = p.startTime;
      known.name.clear();
      known.ioUnreadable = false;
    }

    // Storage traffic, not read()/write() calls: a page-cache hit is not disk work.
    if (!known.ioUnreadable) {
      errno = 0;
      if (known.io < 0 && known.stat >= 0) known.io = cache.keep_open(proc, path("io"));
      const long ioLen = read_kept(known.io, proc, path("io"), io.data(), io.size());
      if (ioLen > 0) {
        const std::string_view text(io.data(), static_cast<std::size_t>(ioLen));
        p.readBytes = keyed_number(text, "read_bytes:");
        p.writtenBytes = keyed_number(text, "write_bytes:");
      } else if (known.io < 0 && (errno == EACCES || errno == EPERM)) {
        known.ioUnreadable = true;  // another user's process: not asked again
      }
    }

    // Memory and executable hang off a live thread: the main one unless it has exited. That
    // rare case is read afresh each time.
    const std::string threadDir = mainThreadGone ? live_thread_dir(proc, pid) : std::string();
    std::string threadPath;
    const auto at = [&](std::string_view leaf) {
      if (threadDir.empty()) return path(leaf);
      threadPath = threadDir + std::string(leaf);
      return threadPath.c_str();
    };
    // A kernel thread has no memory of its own (stat and statm both say 0): statm is not read.
    const bool kernelThread = is_kernel_thread(*fields);
    long statmLen = 0;
    if (!kernelThread && threadDir.empty()) {
      if (known.statm < 0 && known.stat >= 0) known.statm = cache.keep_open(proc, path("statm"));
      statmLen = read_kept(known.statm, proc, path("statm"), statm.data(), statm.size());
    } else if (!kernelThread) {
      statmLen = read_at(proc, at("statm"), statm.data(), statm.size());
    }
    const std::uint64_t pages = statmLen > 0 ? parse_statm_resident({statm.data(), static_cast<std::size_t>(statmLen)})
                                             : fields->residentPages;
    p.workingSetBytes = pages * page_size();

    // The name is looked up once per process, and again when an exec changes the kernel's
    // name or the main thread has exited; kernel threads have no executable to look up.
    if (known.name.empty() || known.shortName != fields->name || !threadDir.empty()) {
      known.name = kernelThread ? std::string(fields->name) : process_name(proc, at("exe"), fields->name);
      known.shortName = fields->name;
    }
    p.name = known.name;
    known.oneThread = fields->threads == 1 && !mainThreadGone;
    known.kernelThread = kernelThread;
    if (known.oneThread) {
      known.last = p;
    } else {
      known.schedText.clear();
    }
    out.push_back(std::move(p));
  }
  // Processes no longer listed have exited: their files close.
  for (auto it = cache.known.begin(); it != cache.known.end();) {
    if (it->second.seen == reading) {
      ++it;
    } else {
      cache.forget(it->second);
      it = cache.known.erase(it);
    }
  }
  return out;
}

namespace {

// The files of one interface, kept open while it is listed under the same name.
struct KeptInterface {
  enum Leaf { kFlags, kOperState, kReceived, kSent, kLeaves };
  std::array<int, kLeaves> fds{-1, -1, -1, -1};
  bool listed = false;

  KeptInterface() = default;
  KeptInterface(const KeptInterface&) = delete;
  KeptInterface& operator=(const KeptInterface&) = delete;
  ~KeptInterface() {
    for (int& fd : fds) close_fd(fd);
  }
};

constexpr std::array<const char*, KeptInterface::kLeaves> kInterfaceLeaves = {"flags", "operstate",
                                                                              "statistics/rx_bytes",
                                                                              "statistics/tx_bytes"};

// One file of an interface through its kept descriptor, opened as needed and opened again
// once the interface it belonged to has gone (one of the same name may have come).
std::string_view read_interface_file(int& fd, int net, const std::string& path, std::array<char, 64>& buf) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (fd < 0) fd = ::openat(net, path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const long n = reread(fd, buf.data(), buf.size() - 1);
    if (n > 0) return {buf.data(), static_cast<std::size_t>(n)};
    close_fd(fd);
  }
  return {};
}

}  // namespace

std::vector<InterfaceReading> read_interfaces() {
  static std::mutex mutex;
  static std::unordered_map<std::string, KeptInterface> kept;
  std::lock_guard lock(mutex);
  std::vector<InterfaceReading> out;
  DIR* dir = ::opendir("/sys/class/net");
  if (!dir) return out;
  const int net = ::dirfd(dir);
  std::array<char, 64> buf;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = std::string(entry->d_name) + '/';
    // Virtual interfaces (bridges, tunnels, veths) have no device; many real NICs in VMs report
    // no link speed, so the speed does not decide.
    if (::faccessat(net, (path + "device").c_str(), F_OK, 0) != 0) continue;
    KeptInterface& files = kept[entry->d_name];
    files.listed = true;
    const auto read_file = [&](KeptInterface::Leaf leaf) {
      return read_interface_file(files.fds[leaf], net, path + kInterfaceLeaves[leaf], buf);
    };
    std::string_view flags = read_file(KeptInterface::kFlags);
    if (flags.starts_with("0x")) flags.remove_prefix(2);
    unsigned long flagBits = 0;
    std::from_chars(flags.data(), flags.data() + flags.size(), flagBits, 16);
    if (flagBits & IFF_LOOPBACK) continue;
    if (read_file(KeptInterface::kOperState).starts_with("down")) continue;
    InterfaceReading i;
    i.id = entry->d_name;
    i.receivedBytes = leading_number(read_file(KeptInterface::kReceived));
    i.sentBytes = leading_number(read_file(KeptInterface::kSent));
    out.push_back(std::move(i));
  }
  ::closedir(dir);
  // An interface no longer listed gives its files back.
  for (auto it = kept.begin(); it != kept.end();) {
    if (!it->second.listed) {
      it = kept.erase(it);
      continue;
    }
    it->second.listed = false;
    ++it;
  }
  return out;
}

}  // namespace orvane::platform
