/*
 * Writes the health records as JSON objects, with one write_json overload per record type. Each
 * overload opens an object, hands its members to field in a fixed sequence and closes the object,
 * so begin_object and end_object must stay paired. Larger records pass whole sub-records or lists
 * to field and do not repeat their keys. Keys are literals separate from the member names:
 * renaming a member leaves the output alone, while editing a literal changes it for readers.
 */
#include "health/system_info.h"

namespace orvane {

// The percentage is an optional and is passed on without being unwrapped, so how a missing value
// looks is up to field.
void write_json(JsonWriter& w, const BatteryStatus& b) {
  w.begin_object();
  field(w, "status", b.status);
  field(w, "percentage", b.percentage);
  field(w, "chargingState", b.chargingState);
  field(w, "acPowerState", b.acPowerState);
  field(w, "estimatedRemainingSeconds", b.estimatedRemainingSeconds);
  field(w, "detail", b.detail);
  w.end_object();
}

void write_json(JsonWriter& w, const CpuTemperature& t) {
  w.begin_object();
  field(w, "status", t.status);
  field(w, "temperatureC", t.temperatureC);
  field(w, "detail", t.detail);
  w.end_object();
}

// Has no status or detail, unlike the other hardware parts.
void write_json(JsonWriter& w, const GpuInfo& g) {
  w.begin_object();
  field(w, "name", g.name);
  field(w, "vendor", g.vendor);
  field(w, "usagePct", g.usagePct);
  w.end_object();
}

void write_json(JsonWriter& w, const DiskHealthEntry& d) {
  w.begin_object();
  field(w, "name", d.name);
  field(w, "status", d.status);
  field(w, "detail", d.detail);
  w.end_object();
}

// The status and detail at this level are what status_warnings reads; the entries under disks
// raise no warning by themselves.
void write_json(JsonWriter& w, const DiskHealth& d) {
  w.begin_object();
  field(w, "status", d.status);
  field(w, "disks", d.disks);
  field(w, "detail", d.detail);
  w.end_object();
}

void write_json(JsonWriter& w, const FanStatus& f) {
  w.begin_object();
  field(w, "status", f.status);
  field(w, "rpm", f.rpm);
  field(w, "detail", f.detail);
  w.end_object();
}

// Nests the full battery record, with its status and detail, where BatteryBrief carries just two
// values.
void write_json(JsonWriter& w, const HardwareStatus& h) {
  w.begin_object();
  field(w, "battery", h.battery);
  field(w, "cpuTemperature", h.cpuTemperature);
  field(w, "gpus", h.gpus);
  field(w, "diskSmart", h.diskSmart);
  field(w, "fan", h.fan);
  w.end_object();
}

void write_json(JsonWriter& w, const TempEstimate& t) {
  w.begin_object();
  field(w, "status", t.status);
  field(w, "bytes", t.bytes);
  field(w, "locationsScanned", t.locationsScanned);
  field(w, "inaccessibleEntries", t.inaccessibleEntries);
  field(w, "detail", t.detail);
  w.end_object();
}

// realTimeProtection has three states: on, off, and empty when the setting could not be read.
void write_json(JsonWriter& w, const SecurityStatus& s) {
  w.begin_object();
  field(w, "status", s.status);
  field(w, "antivirus", s.antivirus);
  field(w, "realTimeProtection", s.realTimeProtection);
  field(w, "detail", s.detail);
  w.end_object();
}

// A profile without a readable value is empty, which differs from false, a profile that is
// switched off.
void write_json(JsonWriter& w, const FirewallStatus& f) {
  w.begin_object();
  field(w, "status", f.status);
  field(w, "domainEnabled", f.domainEnabled);
  field(w, "privateEnabled", f.privateEnabled);
  field(w, "publicEnabled", f.publicEnabled);
  field(w, "detail", f.detail);
  w.end_object();
}

// Both signals are written separately from the detail, since the detail may mention a pending
// reboot while the service is disabled too.
void write_json(JsonWriter& w, const WindowsUpdateStatus& u) {
  w.begin_object();
  field(w, "status", u.status);
  field(w, "pendingReboot", u.pendingReboot);
  field(w, "serviceEnabled", u.serviceEnabled);
  field(w, "detail", u.detail);
  w.end_object();
}

// The sizes from check_volume are fractions in units of 2^30 bytes; rounding is applied to the
// warning texts alone.
void write_json(JsonWriter& w, const DiskSpace& d) {
  w.begin_object();
  field(w, "name", d.name);
  field(w, "freeGb", d.freeGb);
  field(w, "totalGb", d.totalGb);
  w.end_object();
}

void write_json(JsonWriter& w, const BatteryBrief& b) {
  w.begin_object();
  field(w, "percent", b.percent);
  field(w, "charging", b.charging);
  w.end_object();
}

// The severities made in health_warnings.cpp are "critical", "warning" and "info".
void write_json(JsonWriter& w, const HealthWarning& h) {
  w.begin_object();
  field(w, "severity", h.severity);
  field(w, "title", h.title);
  field(w, "detail", h.detail);
  w.end_object();
}

// The outermost record: short values and warnings come first, then the full status records. The
// key temperatureC appears at this level and again inside the CPU temperature record.
void write_json(JsonWriter& w, const SystemInfo& s) {
  w.begin_object();
  field(w, "uptimeSeconds", s.uptimeSeconds);
  field(w, "windowsVersion", s.windowsVersion);
  field(w, "disks", s.disks);
  field(w, "battery", s.battery);
  field(w, "temperatureC", s.temperatureC);
  field(w, "warnings", s.warnings);
  field(w, "tempEstimate", s.tempEstimate);
  field(w, "securityStatus", s.securityStatus);
  field(w, "firewallStatus", s.firewallStatus);
  field(w, "windowsUpdateStatus", s.windowsUpdateStatus);
  field(w, "hardwareStatus", s.hardwareStatus);
  w.end_object();
}

}  // namespace orvane
