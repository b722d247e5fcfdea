/*
 * Checks each process rule at its bounds, in its choice among several processes, and in its full
 * wording. Tables of rows feed small lists built with proc, whose arguments are pid, name, CPU,
 * then RAM in MB and disk MB/s, and compare the outcome through fired, which reduces an issue to
 * severity and title. For each rule at least one case goes through expect_issue, so a changed
 * text, confidence score or point value shows up there. Text that names the operating system is
 * written with a {system} placeholder, which keeps the expectations independent of the platform.
 */
#include "diagnosis/process_rules.h"

#include <gtest/gtest.h>

#include "diagnosis/test_pictures.h"
#include "platform/system_words_testing.h"

namespace orvane {
namespace {

using test::Fired;
using test::expect_issue;
using test::fired;
using test::proc;

// Keeps the order of the issues, so comparing the result checks which processes were picked and
// also their sequence.
std::vector<std::string> ids(const std::vector<DiagnosedIssue>& issues) {
  std::vector<std::string> out;
  for (const auto& i : issues) out.push_back(i.id);
  return out;
}

TEST(ProcessCpu, ThresholdsPerProcess) {
  struct Row {
    float cpu;
    Fired want;
  };
  // An empty Fired means that no issue is expected. The 35 and 34.99 rows share one title but
  // differ in severity, which shows that the raw reading decides and not the printed one.
  const Row rows[] = {
      {100, {"severe", "app.exe is using 100.0% CPU."}},
      {35, {"severe", "app.exe is using 35.0% CPU."}},
      {34.99f, {"moderate", "app.exe is using 35.0% CPU."}},
      {20.25f, {"moderate", "app.exe is using 20.2% CPU."}},  // the half goes to the even neighbour
      {18, {"moderate", "app.exe is using 18.0% CPU."}},
      {17.99f, {}},
  };
  for (const auto& row : rows) {
    const auto issues = process_cpu_issues({proc(7, "app.exe", row.cpu)});
    // The rule returns a vector while fired takes an optional, so an empty result is mapped to
    // nullopt before the first element is touched.
    EXPECT_EQ(fired(issues.empty() ? std::nullopt : std::optional(issues[0])), row.want) << row.cpu;
  }
}

TEST(ProcessCpu, TakesTheFirstThreeInListOrder) {
  // All five qualify with the same load, so nothing but their position in the list can decide
  // which three are kept.
  const std::vector<ProcessEntry> list = {proc(11, "a.exe", 50), proc(12, "b.exe", 50), proc(13, "c.exe", 50),
                                          proc(14, "d.exe", 50), proc(15, "e.exe", 50)};
  const auto issues = process_cpu_issues(list);
  EXPECT_EQ(ids(issues), (std::vector<std::string>{"process_cpu_11", "process_cpu_12", "process_cpu_13"}));
  for (const auto& issue : issues) EXPECT_EQ(issue.severity, "severe");
  // Quiet processes in between are skipped, not counted.
  EXPECT_EQ(ids(process_cpu_issues({proc(1, "x.exe", 5), proc(2, "y.exe", 19)})),
            (std::vector<std::string>{"process_cpu_2"}));
}

TEST(ProcessCpu, ActionDependsOnWhatTheProcessIs) {
  struct Row {
    const char* name;
    std::string action;
  };
  // One row for each kind of advice except Orvane's own, which depends on the platform's process
  // name and is checked below. SearchHost.exe counts as background through the words in its name.
  const Row rows[] = {
      {"svchost.exe", "Let svchost.exe finish its work; do not end protected {system} processes."},
      {"notepad.exe", "Close notepad.exe, pause its current task, or restart it if you are not using it."},
      {"SearchHost.exe", "Let SearchHost.exe finish its work; do not end protected {system} processes."},
  };
  for (const auto& row : rows) {
    // A load of 20 lies above the bound of 18, so every row yields an issue whose advice can be
    // read.
    const auto issues = process_cpu_issues({proc(40, row.name, 20)});
    // Has to be an ASSERT: the next line indexes the vector, and after a failed EXPECT the test
    // would go on to read an element that is not there.
    ASSERT_EQ(issues.size(), 1u) << row.name;
    EXPECT_EQ(issues[0].recommendedAction, on_this_system(row.action));
  }
  // Orvane itself, under the name this system lists it by, is told apart from a stranger.
  const std::string own = " " + std::string(system_words().ownProcess);
  const auto itself = process_cpu_issues({proc(41, own, 20)});
  ASSERT_EQ(itself.size(), 1u);
  EXPECT_EQ(itself[0].recommendedAction,
            "Let " + own + " finish collecting data; if it stays busy, close and reopen Orvane after this analysis.");
  // 41.25 is exact in binary, so the title shows a true tie going to the even digit, 41.2. At 35
  // or more the issue is severe and carries 16 points.
  expect_issue(process_cpu_issues({proc(4120, "chrome.exe", 41.25f)})[0],
               {.id = "process_cpu_4120",
                .title = "chrome.exe is using 41.2% CPU.",
                .severity = "severe",
                .explanation = "chrome.exe is one of the busiest processes right now.",
                .whyItMatters = "A single busy process can make the whole PC feel delayed.",
                .recommendedAction =
                    "Close chrome.exe, pause its current task, or restart it if you are not using it.",
                .estimatedImprovement = "Immediate responsiveness improvement if the process calms down",
                .confidenceScore = 88,
                .impactPoints = 16});
}

TEST(ProcessRam, ThresholdsAndActions) {
  struct Row {
    const char* name;
    double ramMb;
    Fired want;
    std::string action;
  };
  // Titles are megabytes divided by 1024: 3000 gives 2.93 and prints as 2.9 GB. The 4095.9 row
  // prints 4.0 GB like the 4096 row but stays minor, and 2047.9 falls just short of the lower
  // bound.
  const Row rows[] = {
      {"Teams.exe", 4096, {"moderate", "Teams.exe is using 4.0 GB of RAM."},
       "Close Teams.exe if you are done with it, or save work and restart it."},
      {"Teams.exe", 2048, {"minor", "Teams.exe is using 2.0 GB of RAM."},
       "Close Teams.exe if you are done with it, or save work and restart it."},
      {"Teams.exe", 4095.9, {"minor", "Teams.exe is using 4.0 GB of RAM."},
       "Close Teams.exe if you are done with it, or save work and restart it."},
      {"chrome.exe", 3000, {"minor", "chrome.exe is using 2.9 GB of RAM."}, "Close unused tabs or windows in chrome.exe."},
      {"Teams.exe", 2047.9, {}, ""},
  };
  for (const auto& row : rows) {
    const auto issues = process_ram_issues({proc(77, row.name, 1, row.ramMb)});
    EXPECT_EQ(fired(issues.empty() ? std::nullopt : std::optional(issues[0])), row.want) << row.ramMb;
    // The last row expects no issue, so there is no advice to compare and nothing to index.
    if (!issues.empty()) {
      EXPECT_EQ(issues[0].recommendedAction, on_this_system(row.action));
    }
  }
  // 4300 / 1024 = 4.199 prints as 4.2 GB, and 4300 is past 4096, hence moderate with 9 points. The
  // CPU value of 12 plays no part in this rule.
  expect_issue(process_ram_issues({proc(5008, "Teams.exe", 12, 4300)})[0],
               {.id = "process_ram_5008",
                .title = "Teams.exe is using 4.2 GB of RAM.",
                .severity = "moderate",
                .explanation = "Teams.exe is one of the largest memory users.",
                .whyItMatters = on_this_system("Large memory users reduce the room {system} has for other apps."),
                .recommendedAction = "Close Teams.exe if you are done with it, or save work and restart it.",
                .estimatedImprovement = "Frees memory for foreground apps",
                .confidenceScore = 86,
                .impactPoints = 9});
}

TEST(ProcessRam, TenLargeProcessesGiveFourInCpuOrder) {
  std::vector<ProcessEntry> list;
  // Each process sits exactly on the 2048 MB bound and has the same CPU load, so all ten qualify
  // and the cap of four keeps pids 100 to 103.
  for (std::uint32_t pid = 100; pid < 110; ++pid) list.push_back(proc(pid, "worker.exe", 1, 2048));
  EXPECT_EQ(ids(process_ram_issues(list)),
            (std::vector<std::string>{"process_ram_100", "process_ram_101", "process_ram_102", "process_ram_103"}));
}

TEST(BrowserMemory, GroupingThresholdsAndTies) {
  // Splits the total evenly, so a row can set the process count and the sum separately: 8
  // processes with 1000 MB get 125 MB each. Every call numbers pids from 1000, so joined lists
  // repeat them, which is harmless because the browser rule does not read pids.
  const auto many = [](const char* name, int count, double totalMb) {
    std::vector<ProcessEntry> list;
    for (int i = 0; i < count; ++i) list.push_back(proc(static_cast<std::uint32_t>(1000 + i), name, 1, totalMb / count));
    return list;
  };
  // Takes the first list by value, since it appends to that copy and returns it.
  const auto join = [](std::vector<ProcessEntry> a, const std::vector<ProcessEntry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Three processes are far below the count bound, so these rows can pass only through their
  // memory sum.
  const auto edge = [](double a, double b, double c) {
    return std::vector<ProcessEntry>{proc(1, "msedge.exe", 3, a), proc(2, "msedge.exe", 2, b),
                                     proc(3, "msedge.exe", 1, c)};
  };
  struct Row {
    const char* what;
    std::vector<ProcessEntry> list;
    Fired want;
  };
  // The first two rows differ only in count, 8 against 7, as 1000 MB is well under the memory
  // bound. Of the Edge sums, 2499 misses 2500 by one, 2600 is minor and 5200 is past 5000. In the
  // tie Firefox comes first among the processes, yet Chrome wins, so the order of kBrowsers
  // decides and not that of the list.
  const Row rows[] = {
      {"eight small chrome", many("chrome.exe", 8, 1000), {"minor", "Google Chrome is using 1.0 GB across 8 processes."}},
      {"seven small chrome", many("chrome.exe", 7, 1000), {}},
      {"three edge at 2600", edge(1000, 800, 800), {"minor", "Microsoft Edge is using 2.5 GB across 3 processes."}},
      {"three edge at 5200", edge(2000, 1600, 1600), {"moderate", "Microsoft Edge is using 5.1 GB across 3 processes."}},
      {"edge at 2499", edge(1000, 800, 699), {}},
      {"edge outweighs chrome", join(many("chrome.exe", 2, 3000), many("msedge.exe", 2, 4000)),
       {"minor", "Microsoft Edge is using 3.9 GB across 2 processes."}},
      {"equal sums keep list order", join(many("firefox.exe", 2, 3000), many("chrome.exe", 2, 3000)),
       {"minor", "Google Chrome is using 2.9 GB across 2 processes."}},
      {"only the top browser is judged", join(many("chrome.exe", 2, 2400), many("opera.exe", 8, 800)), {}},
      {"no browser", many("notepad.exe", 9, 9000), {}},
  };
  for (const auto& row : rows) EXPECT_EQ(fired(browser_memory_issue(row.list)), row.want) << row.what;

  expect_issue(browser_memory_issue(edge(2000, 1600, 1600)),
               {.id = "browser_memory",
                .title = "Microsoft Edge is using 5.1 GB across 3 processes.",
                .severity = "moderate",
                .explanation = "Browser tabs, extensions, and web apps each keep their own memory.",
                .whyItMatters = "A browser can be the biggest hidden reason a PC feels full even when no single tab "
                                "looks suspicious.",
                .recommendedAction =
                    "Close unused Microsoft Edge tabs, especially video, social, AI, and dashboard tabs.",
                .estimatedImprovement = "Often frees several GB of RAM",
                .confidenceScore = 88,
                .impactPoints = 11});
  // Eight processes pass by count alone, since 800 MB is far below 2500; that makes the issue
  // minor, with 7 points.
  EXPECT_EQ(browser_memory_issue(many("brave.exe", 8, 800))->impactPoints, 7);
}

TEST(SearchAndSteamDisk, FirstMatchAtItsThreshold) {
  struct Row {
    const char* name;
    double diskMbps;
    std::string search;
    std::string steam;
  };
  // The search rule starts at 8 MB/s and the steam rule at 12, each with a row just below.
  // SteamSearch.exe holds both words and has to raise both issues.
  const Row rows[] = {
      {"SearchIndexer.exe", 10, "search_disk_50", ""},
      {"SearchIndexer.exe", 8, "search_disk_50", ""},
      {"SearchIndexer.exe", 7.9, "", ""},
      {"steam.exe", 12, "", "steam_disk_50"},
      {"steamwebhelper.exe", 30, "", "steam_disk_50"},
      {"steam.exe", 11.9, "", ""},
      {"SteamSearch.exe", 12, "search_disk_50", "steam_disk_50"},
  };
  for (const auto& row : rows) {
    // Every row uses pid 50, so the expected ids end in 50; an empty string stands for no issue
    // from that rule.
    const std::vector<ProcessEntry> list = {proc(50, row.name, 1, 80, row.diskMbps)};
    const auto search = search_disk_issue(list);
    const auto steam = steam_disk_issue(list);
    EXPECT_EQ(search ? search->id : "", row.search) << row.name << ' ' << row.diskMbps;
    EXPECT_EQ(steam ? steam->id : "", row.steam) << row.name << ' ' << row.diskMbps;
  }
  // Both processes match and pass the bound. The first has to be reported although the second is
  // busier, 40 MB/s against 9.
  const std::vector<ProcessEntry> two = {proc(61, "SearchProtocolHost.exe", 3, 40, 9),
                                         proc(62, "SearchIndexer.exe", 2, 90, 40)};
  expect_issue(search_disk_issue(two),
               {.id = "search_disk_61",
                .title = "Windows Search is heavily accessing the disk.",
                .severity = "minor",
                .explanation = "SearchProtocolHost.exe is using 9.0 MB/s of disk activity.",
                .whyItMatters = "Indexing can make storage feel busy while Windows catalogs files.",
                .recommendedAction = "Let indexing finish, or pause indexing if you need maximum performance right now.",
                .estimatedImprovement = "Temporary disk responsiveness improvement",
                .confidenceScore = 80,
                .impactPoints = 5});
  // 14.25 is another exact tie and prints as 14.2.
  expect_issue(steam_disk_issue({proc(70, "steam.exe", 4, 300, 14.25)}),
               {.id = "steam_disk_70",
                .title = "Steam is heavily using the disk.",
                .severity = "moderate",
                .explanation = "steam.exe is using 14.2 MB/s of disk activity.",
                .whyItMatters = "Game updates can consume disk and network bandwidth, making other apps feel slow.",
                .recommendedAction = "Pause Steam downloads or wait for the update to finish.",
                .estimatedImprovement = "Noticeable improvement while downloads are paused",
                .confidenceScore = 82,
                .impactPoints = 9});
}

TEST(HeavyBackgroundActivity, SumsQuietBackgroundProcesses) {
  struct Row {
    const char* what;
    std::vector<ProcessEntry> list;
    Fired want;
  };
  // With 18 left to the CPU rule, the third row sums only 10 + 9 = 19, and next to game.exe only
  // the 12 of svchost.exe counts. The last row reaches 24.9, which would print as 25 but is still
  // under the bound.
  const Row rows[] = {
      {"10 + 9 + 6", {proc(1, "svchost.exe", 10), proc(2, "SearchIndexer.exe", 9), proc(3, " dwm.exe", 6)},
       {"moderate", "Background services are using about 25% CPU."}},
      {"17.99 counts", {proc(1, "svchost.exe", 17.99f), proc(2, "SearchHost.exe", 7.01f)},
       {"moderate", "Background services are using about 25% CPU."}},
      {"18 belongs to process_cpu_", {proc(1, "svchost.exe", 18), proc(2, "lsass.exe", 10), proc(3, "dwm.exe", 9)}, {}},
      {"foreground apps do not count", {proc(1, "game.exe", 15), proc(2, "svchost.exe", 12)}, {}},
      {"just under", {proc(1, "svchost.exe", 12), proc(2, "dwm.exe", 12.9f)}, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(fired(heavy_background_activity_issue(row.list)), row.want) << row.what;

  // MsSense.exe is not classed as background, so its 9 is left out: 16.5 + 11 = 27.5, printed as
  // 28. Counting it would give 36.5 and a different title.
  expect_issue(heavy_background_activity_issue({proc(1, "svchost.exe", 16.5f), proc(2, "MsSense.exe", 9),
                                                proc(3, "SecurityHealthService.exe", 11)}),
               {.id = "heavy_background_activity",
                .title = "Background services are using about 28% CPU.",
                .severity = "moderate",
                .explanation = "Several system or helper processes are active at the same time.",
                .whyItMatters = "Background work steals headroom from the app you are actually using.",
                .recommendedAction = "Wait for updates, indexing, syncing, or antivirus scanning to finish before "
                                     "starting heavy work.",
                .estimatedImprovement = "Noticeable improvement when background work settles",
                .confidenceScore = 76,
                .impactPoints = 8});
}

}  // namespace
}  // namespace orvane
