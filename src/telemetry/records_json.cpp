/*
 * Writes the telemetry records as JSON objects, one write_json overload per record, each field
 * under its own member name. The keys are what readers of the replies look up, as the Linux tests
 * do with "usedMb" or "diskMbps", so renaming one changes the reply format.
 */
#include "telemetry/live_metrics.h"
#include "telemetry/process_entry.h"

namespace orvane {

void write_json(JsonWriter& w, const RamUsage& r) {
  w.begin_object();
  field(w, "usedMb", r.usedMb);
  field(w, "totalMb", r.totalMb);
  w.end_object();
}

void write_json(JsonWriter& w, const DiskThroughput& d) {
  w.begin_object();
  field(w, "readMbps", d.readMbps);
  field(w, "writeMbps", d.writeMbps);
  field(w, "activePct", d.activePct);
  w.end_object();
}

void write_json(JsonWriter& w, const NetworkThroughput& n) {
  w.begin_object();
  field(w, "downMbps", n.downMbps);
  field(w, "upMbps", n.upMbps);
  w.end_object();
}

void write_json(JsonWriter& w, const GpuLoad& g) {
  w.begin_object();
  field(w, "name", g.name);
  field(w, "usagePct", g.usagePct);
  w.end_object();
}

void write_json(JsonWriter& w, const LiveMetrics& m) {
  w.begin_object();
  field(w, "cpu", m.cpu);
  field(w, "ram", m.ram);
  field(w, "disk", m.disk);
  field(w, "network", m.network);
  // The optional is handed over whole, with no test here for an empty one; the Linux test reads
  // that case back as null.
  field(w, "gpu", m.gpu);
  field(w, "status", m.status);
  w.end_object();
}

void write_json(JsonWriter& w, const ProcessEntry& p) {
  w.begin_object();
  field(w, "pid", p.pid);
  field(w, "name", p.name);
  field(w, "cpu", p.cpu);
  field(w, "ramMb", p.ramMb);
  field(w, "diskMbps", p.diskMbps);
  // snapshot_processes sets this to 0 for each row, so the key is present but carries no
  // measurement.
  field(w, "netMbps", p.netMbps);
  field(w, "status", p.status);
  w.end_object();
}

}  // namespace orvane
