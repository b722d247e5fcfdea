/*
 * Turns a list of processes into issues with ready-made text, severity and impact points. The CPU
 * and RAM rules walk the list and report single processes up to a cap, while the browser and
 * background rules add up a group first and judge the sum. The two disk rules share one search for
 * the first process that matches a word at a minimum rate. No rule keeps state or sorts, so the
 * caller's order decides which processes get named.
 */
#include "diagnosis/process_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "diagnosis/process_classes.h"
#include "platform/system_words.h"

namespace orvane {

namespace {

// The loops stop at these caps, so a process further down the list goes unnamed even when it uses
// more than those already reported.
constexpr std::size_t kMaxCpuIssues = 3;
constexpr std::size_t kMaxRamIssues = 4;

std::string cpu_action(const std::string& name) {
  // This must come before the background check, which also accepts Orvane's own name; in the other
  // order Orvane would get the advice for protected processes.
  if (is_orvane_itself(name)) {
    return "Let " + name + " finish collecting data; if it stays busy, close and reopen Orvane after this analysis.";
  }
  if (is_background_process(name)) return "Let " + name + " finish its work; do not end protected " + std::string(system_words().system) +
                                           " processes.";
  return "Close " + name + ", pause its current task, or restart it if you are not using it.";
}

// The first process (in list order) busy on the disk whose lowered name holds the word.
const ProcessEntry* first_disk_user(const std::vector<ProcessEntry>& processes, double minMbps,
                                    std::string_view word) {
  // Only the process name is lowered, so the word has to be passed in lower case. The result
  // points into the caller's list and is valid only as long as that list is unchanged.
  for (const auto& p : processes) {
    if (p.diskMbps >= minMbps && ascii_lower(p.name).find(word) != std::string::npos) return &p;
  }
  return nullptr;
}

std::string disk_explanation(const ProcessEntry& p) {
  return p.name + " is using " + fixed_text(p.diskMbps, 1) + " MB/s of disk activity.";
}

}  // namespace

std::vector<DiagnosedIssue> process_cpu_issues(const std::vector<ProcessEntry>& processes) {
  std::vector<DiagnosedIssue> issues;
  for (const auto& p : processes) {
    if (issues.size() == kMaxCpuIssues) break;
    // Written as a negated >= so that a NaN reading fails the test and is skipped, which p.cpu <
    // 18 would let through.
    if (!(p.cpu >= 18)) continue;
    // Decided on the raw reading, not on the rounded title: 34.99 is moderate with 10 points
    // although its title says 35.0%.
    const bool severe = p.cpu >= 35;
    issues.push_back(DiagnosedIssue{
        .id = "process_cpu_" + std::to_string(p.pid),
        .title = p.name + " is using " + fixed_text(p.cpu, 1) + "% CPU.",
        .severity = severe ? "severe" : "moderate",
        .explanation = p.name + " is one of the busiest processes right now.",
        .whyItMatters = "A single busy process can make the whole PC feel delayed.",
        .recommendedAction = cpu_action(p.name),
        .estimatedImprovement = "Immediate responsiveness improvement if the process calms down",
        .confidenceScore = 88,
        .impactPoints = static_cast<std::uint8_t>(severe ? 16 : 10),
    });
  }
  return issues;
}

std::vector<DiagnosedIssue> process_ram_issues(const std::vector<ProcessEntry>& processes) {
  std::vector<DiagnosedIssue> issues;
  for (const auto& p : processes) {
    if (issues.size() == kMaxRamIssues) break;
    if (!(p.ramMb >= 2048)) continue;
    // Megabytes are compared before the division by 1024 for the title, so 4095.9 stays minor with
    // 5 points while the text already reads 4.0 GB.
    const bool moderate = p.ramMb >= 4096;
    issues.push_back(DiagnosedIssue{
        .id = "process_ram_" + std::to_string(p.pid),
        .title = p.name + " is using " + fixed_text(p.ramMb / 1024.0, 1) + " GB of RAM.",
        .severity = moderate ? "moderate" : "minor",
        .explanation = p.name + " is one of the largest memory users.",
        .whyItMatters = "Large memory users reduce the room " + std::string(system_words().system) + " has for other apps.",
        .recommendedAction = browser_of(p.name) ? "Close unused tabs or windows in " + p.name + "."
                                                : "Close " + p.name + " if you are done with it, or save work and restart it.",
        .estimatedImprovement = "Frees memory for foreground apps",
        .confidenceScore = 86,
        .impactPoints = static_cast<std::uint8_t>(moderate ? 9 : 5),
    });
  }
  return issues;
}

// Adds up count and memory per browser, picks the one with the largest sum and tests only that
// one. With Chrome at 2400 MB in 2 processes and Opera at 800 MB in 8, Chrome is picked, misses
// both bounds, and nothing is reported, although Opera's count alone would pass.
std::optional<DiagnosedIssue> browser_memory_issue(const std::vector<ProcessEntry>& processes) {
  struct Group {
    std::string_view browser;
    std::size_t count = 0;
    double sum = 0;
  };
  std::array<Group, std::size(kBrowsers)> groups;
  for (std::size_t i = 0; i < groups.size(); ++i) groups[i].browser = kBrowsers[i];
  for (const auto& p : processes) {
    const auto browser = browser_of(p.name);
    if (!browser) continue;
    // The find result is dereferenced without a check for the end. That holds because browser_of
    // returns only entries of kBrowsers and groups has one element for each of them; a mark mapped
    // to a name outside that list would break it.
    auto& group = *std::ranges::find(groups, *browser, &Group::browser);
    ++group.count;
    group.sum += p.ramMb;
  }
  // The browser holding the most memory; on equal sums the earlier one in the list.
  const Group* top = nullptr;
  for (const auto& group : groups) {
    // The count test leaves out browsers with no process, so top stays null when none is running.
    if (group.count > 0 && (top == nullptr || group.sum > top->sum)) top = &group;
  }
  // Either bound is enough: 8 processes pass with 1000 MB in total, and 3 processes pass with 2600
  // MB, but 7 processes with 1000 MB do not.
  if (top == nullptr || !(top->count > 7 || top->sum >= 2500)) return std::nullopt;
  const bool moderate = top->sum >= 5000;
  // Copied into a std::string because a string_view cannot be joined to a literal with +.
  const std::string browser(top->browser);
  return DiagnosedIssue{
      .id = "browser_memory",
      .title = browser + " is using " + fixed_text(top->sum / 1024.0, 1) + " GB across " +
               std::to_string(top->count) + " processes.",
      .severity = moderate ? "moderate" : "minor",
      .explanation = "Browser tabs, extensions, and web apps each keep their own memory.",
      .whyItMatters =
          "A browser can be the biggest hidden reason a PC feels full even when no single tab looks suspicious.",
      .recommendedAction = "Close unused " + browser + " tabs, especially video, social, AI, and dashboard tabs.",
      .estimatedImprovement = "Often frees several GB of RAM",
      .confidenceScore = 88,
      .impactPoints = static_cast<std::uint8_t>(moderate ? 11 : 7),
  };
}

std::optional<DiagnosedIssue> search_disk_issue(const std::vector<ProcessEntry>& processes) {
  // The first match wins, not the busiest: a search process at 9 MB/s listed ahead of one at 40
  // MB/s is the one reported.
  const ProcessEntry* p = first_disk_user(processes, 8, "search");
  if (p == nullptr) return std::nullopt;
  return DiagnosedIssue{
      .id = "search_disk_" + std::to_string(p->pid),
      .title = "Windows Search is heavily accessing the disk.",
      .severity = "minor",
      .explanation = disk_explanation(*p),
      .whyItMatters = "Indexing can make storage feel busy while Windows catalogs files.",
      .recommendedAction = "Let indexing finish, or pause indexing if you need maximum performance right now.",
      .estimatedImprovement = "Temporary disk responsiveness improvement",
      .confidenceScore = 80,
      .impactPoints = 5,
  };
}

std::optional<DiagnosedIssue> steam_disk_issue(const std::vector<ProcessEntry>& processes) {
  // Independent of the search rule, so a name holding both words, such as SteamSearch.exe at 12
  // MB/s, raises both issues.
  const ProcessEntry* p = first_disk_user(processes, 12, "steam");
  if (p == nullptr) return std::nullopt;
  return DiagnosedIssue{
      .id = "steam_disk_" + std::to_string(p->pid),
      .title = "Steam is heavily using the disk.",
      .severity = "moderate",
      .explanation = disk_explanation(*p),
      .whyItMatters = "Game updates can consume disk and network bandwidth, making other apps feel slow.",
      .recommendedAction = "Pause Steam downloads or wait for the update to finish.",
      .estimatedImprovement = "Noticeable improvement while downloads are paused",
      .confidenceScore = 82,
      .impactPoints = 9,
  };
}

std::optional<DiagnosedIssue> heavy_background_activity_issue(const std::vector<ProcessEntry>& processes) {
  // Processes at 18% or more are named by process_cpu_ already, so they stay out of the sum.
  double bg = 0;
  for (const auto& p : processes) {
    if (p.cpu < 18 && is_background_process(p.name)) bg += p.cpu;
  }
  // The unrounded sum is tested: 10 + 9 + 6 = 25 fires, while 12 + 12.9 = 24.9 does not, though it
  // would print as 25.
  if (!(bg >= 25)) return std::nullopt;
  return DiagnosedIssue{
      .id = "heavy_background_activity",
      .title = "Background services are using about " + fixed_text(bg, 0) + "% CPU.",
      .severity = "moderate",
      .explanation = "Several system or helper processes are active at the same time.",
      .whyItMatters = "Background work steals headroom from the app you are actually using.",
      .recommendedAction =
          "Wait for updates, indexing, syncing, or antivirus scanning to finish before starting heavy work.",
      .estimatedImprovement = "Noticeable improvement when background work settles",
      .confidenceScore = 76,
      .impactPoints = 8,
  };
}

}  // namespace orvane
