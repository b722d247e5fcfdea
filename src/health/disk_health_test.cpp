/*
 * Checks the disk health rules on fixed JSON text and hand-built child runs, so no PowerShell is
 * started. The tests climb in steps: one JSON element to one entry, a list of entry statuses to
 * one verdict, and a finished or failed run to the full record. Detail sentences are compared word
 * for word, so a change of wording in the health code has to be matched here.
 */
#include "health/disk_health.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvane {
namespace {

// The detail expected as soon as the output yields at least one entry, whatever the verdict: the
// rows for "ok", "attention" and three unknown entries all share it.
constexpr const char* kRead =
    "Read-only disk health status from Windows CIM Win32_DiskDrive. This is a practical health signal, not a full "
    "vendor SMART attribute dump.";

// The name is trimmed, but the detail quotes the status text untouched: " OK " is judged "ok" and
// still gives "status:  OK ." with both blanks. A Status that is missing, null or not a string is
// quoted as "Unknown".
TEST(DiskHealth, EntryFromEachKindOfElement) {
  struct Case {
    const char* json;
    DiskHealthEntry expected;
  };
  // A null Model gives way to FriendlyName, while a Model of blanks counts as present, so that row
  // ends as "Disk" although a FriendlyName is there. Keys match by exact case. Elements that are
  // not objects must produce a default entry rather than throw.
  const std::vector<Case> cases = {
      {R"({"Model":"Samsung SSD 980","Status":"OK"})", {"Samsung SSD 980", "ok", "CIM reports disk status: OK."}},
      {R"({"Model":"  WDC  ","Status":" OK "})", {"WDC", "ok", "CIM reports disk status:  OK ."}},
      {R"({"Model":"Disk A","Status":"Healthy"})", {"Disk A", "ok", "CIM reports disk status: Healthy."}},
      {R"({"Model":"D","Status":"Pred Fail"})", {"D", "attention", "CIM reports disk status: Pred Fail."}},
      {R"({"Model":"D","Status":"Degraded"})", {"D", "attention", "CIM reports disk status: Degraded."}},
      {R"({"Model":"D","Status":"NOT AVAILABLE"})", {"D", "unknown", "CIM reports disk status: NOT AVAILABLE."}},
      {R"({"Model":"D","Status":"unavailable"})", {"D", "unknown", "CIM reports disk status: unavailable."}},
      {R"({"Model":"D","Status":"   "})", {"D", "unknown", "CIM reports disk status:    ."}},
      {R"({"Model":"D"})", {"D", "unknown", "CIM reports disk status: Unknown."}},
      {R"({"Model":"D","Status":null})", {"D", "unknown", "CIM reports disk status: Unknown."}},
      {R"({"Model":"D","Status":7})", {"D", "unknown", "CIM reports disk status: Unknown."}},
      {R"({"Model":null,"FriendlyName":" Friendly ","Status":"OK"})", {"Friendly", "ok", "CIM reports disk status: OK."}},
      {R"({"Model":"   ","FriendlyName":"Friendly","Status":"OK"})", {"Disk", "ok", "CIM reports disk status: OK."}},
      {R"({"model":"lower-case keys do not match","status":"OK"})", {"Disk", "unknown", "CIM reports disk status: Unknown."}},
      {R"({})", {"Disk", "unknown", "CIM reports disk status: Unknown."}},
      {R"("OK")", {"Disk", "unknown", "CIM reports disk status: Unknown."}},
      {R"(null)", {"Disk", "unknown", "CIM reports disk status: Unknown."}},
      {R"([{"Model":"nested"}])", {"Disk", "unknown", "CIM reports disk status: Unknown."}},
  };
  // The parse throws on malformed text, so each row must itself be valid JSON; broken output is
  // covered by the run table further down.
  for (const auto& c : cases) {
    const auto e = disk_entry_from_json(nlohmann::json::parse(c.json));
    EXPECT_EQ(e.name, c.expected.name) << c.json;
    EXPECT_EQ(e.status, c.expected.status) << c.json;
    EXPECT_EQ(e.detail, c.expected.detail) << c.json;
  }
}

// One "attention" outweighs everything else, wherever it stands in the list. An unknown disk
// beside a good one does not spoil the verdict: {"ok", "unknown"} gives "ok", and it takes unknown
// entries alone to give "unknown".
TEST(DiskHealth, OverallVerdict) {
  // Name and detail are the same in every entry, so the status is all that can make the verdicts
  // differ.
  const auto entries = [](std::vector<const char*> statuses) {
    std::vector<DiskHealthEntry> out;
    for (const char* s : statuses) out.push_back({"D", s, ""});
    return out;
  };
  EXPECT_EQ(overall_disk_status(entries({"ok", "unknown"})), "ok");
  EXPECT_EQ(overall_disk_status(entries({"unknown", "unknown"})), "unknown");
  EXPECT_EQ(overall_disk_status(entries({"ok", "unknown", "attention"})), "attention");
  EXPECT_EQ(overall_disk_status(entries({"attention", "unknown"})), "attention");
  EXPECT_EQ(overall_disk_status(entries({"ok"})), "ok");
}

// A run that ended by itself with the given exit code, holding what it left on standard output and
// standard error.
ChildRun exited(std::uint32_t code, std::string out, std::string err = "") {
  return {ChildEnding::exited, code, std::move(out), std::move(err)};
}

// The way the run ended is judged first, then the exit code, then the output. That is why the
// timed-out row has perfectly good JSON on standard output and still expects no disks, and why
// "{}" with exit code 1 is a failed query.
TEST(DiskHealth, OutcomeOfEachKindOfRun) {
  struct Case {
    const char* what;
    ChildRun run;
    const char* status;
    std::size_t disks;
    std::string detail;
  };
  // The empty braces give a default ChildRun, which has to read as a child that never started. The
  // 10 seconds in the next row match kDiskQueryLimit. Text from standard error is trimmed before
  // the full stop is added, and a stray 0xFF byte becomes U+FFFD (EF BF BD), which keeps the
  // detail valid UTF-8. A lone object counts as a list of one, while null, a number or a string
  // counts as no records.
  const std::vector<Case> cases = {
      {"not started", {}, "unknown", 0, "PowerShell/CIM was unavailable, so disk health could not be read."},
      {"timed out", {ChildEnding::timed_out, 0, "[{\"Model\":\"x\",\"Status\":\"OK\"}]", ""}, "unknown", 0,
       "PowerShell/CIM did not answer within 10 seconds, so disk health could not be read."},
      {"exit 1, empty stderr", exited(1, ""), "unknown", 0, "Windows CIM disk health query failed."},
      {"exit 1, blank stderr", exited(1, "{}", " \r\n"), "unknown", 0, "Windows CIM disk health query failed."},
      {"exit 1 with stderr", exited(1, "", "\r\nGet-CimInstance : Access denied \r\n"), "unknown", 0,
       "Windows CIM disk health query failed: Get-CimInstance : Access denied."},
      {"exit 1, invalid UTF-8 in stderr", exited(1, "", "bad \xff byte"), "unknown", 0,
       "Windows CIM disk health query failed: bad \xEF\xBF\xBD byte."},
      {"exit code above 255", exited(0xC0000005u, ""), "unknown", 0, "Windows CIM disk health query failed."},
      {"nothing printed", exited(0, ""), "unknown", 0, "Disk health output could not be parsed."},
      {"blank printed", exited(0, " \r\n"), "unknown", 0, "Disk health output could not be parsed."},
      {"two values", exited(0, "{} {}"), "unknown", 0, "Disk health output could not be parsed."},
      {"truncated", exited(0, "[{\"Model\":"), "unknown", 0, "Disk health output could not be parsed."},
      {"null", exited(0, "null\r\n"), "unknown", 0, "No disk health records were returned by CIM."},
      {"number", exited(0, "42"), "unknown", 0, "No disk health records were returned by CIM."},
      {"string", exited(0, "\"OK\""), "unknown", 0, "No disk health records were returned by CIM."},
      {"empty array", exited(0, "[]"), "unknown", 0, "No disk health records were returned by CIM."},
      {"one drive prints an object", exited(0, "{\"Model\":\"NVMe\",\"Status\":\"OK\"}\r\n"), "ok", 1, kRead},
      {"array in order", exited(0, "[{\"Model\":\"A\",\"Status\":\"OK\"},{\"Model\":\"B\",\"Status\":\"Pred Fail\"}]"),
       "attention", 2, kRead},
      {"non-objects still yield entries", exited(0, "[1,\"x\",null]"), "unknown", 3, kRead},
      {"stderr ignored on success", exited(0, "{\"Model\":\"A\",\"Status\":\"OK\"}", "warning text"), "ok", 1, kRead},
  };
  for (const auto& c : cases) {
    const auto h = disk_health_from_run(c.run);
    EXPECT_EQ(h.status, c.status) << c.what;
    EXPECT_EQ(h.disks.size(), c.disks) << c.what;
    EXPECT_EQ(h.detail, c.detail) << c.what;
  }
  // The table compares only how many disks came out, so this run looks at the entries themselves:
  // they keep the order of the array, and the second takes its name from FriendlyName.
  const auto two = disk_health_from_run(
      exited(0, "[{\"Model\":\"A\",\"Status\":\"OK\"},{\"FriendlyName\":\"B\",\"Status\":\"Pred Fail\"}]"));
  // An ASSERT rather than an EXPECT, because the lines below index the vector and must not run on
  // a shorter one.
  ASSERT_EQ(two.disks.size(), 2u);
  EXPECT_EQ(two.disks[0].name, "A");
  EXPECT_EQ(two.disks[1].name, "B");
  EXPECT_EQ(two.disks[1].status, "attention");
}

}  // namespace
}  // namespace orvane
