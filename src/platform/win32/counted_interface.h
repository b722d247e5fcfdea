#pragma once

// winsock2 and ws2ipdef must come before the IP helper headers, or MIB_IF_ROW2 is hidden.
#include <winsock2.h>
#include <ws2ipdef.h>
#include <windows.h>
#include <iphlpapi.h>
#include <netioapi.h>

namespace orvane::platform {

// Whether an interface's traffic counts toward the machine's network rates: a real adapter
// (a physical address) that is connected and has a link speed. NDIS filter interfaces (the
// QoS packet scheduler, WFP and virtual-switch lightweight filters) stack on an adapter and
// repeat its counts, so counting them would double or triple the rates.
inline bool is_counted_interface(const MIB_IF_ROW2& row) {
  if (row.InterfaceAndOperStatusFlags.FilterInterface) return false;
  if (row.PhysicalAddressLength == 0) return false;
  if (row.MediaConnectState == MediaConnectStateDisconnected) return false;
  return row.TransmitLinkSpeed != 0 || row.ReceiveLinkSpeed != 0;
}

}  // namespace orvane::platform
