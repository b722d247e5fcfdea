/*
 * Lists the fixed and removable drives with their label and sizes in bytes; other drive types are
 * skipped.
 */
#include "platform/volumes.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace orvane {

std::vector<Volume> list_volumes() {
  std::vector<Volume> volumes;
  std::wstring roots(512, L'\0');
  const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
  if (length == 0 || length > roots.size()) return volumes;
  // An empty card reader must not raise Windows' "insert a disk" dialog.
  DWORD previousMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previousMode);
  for (const wchar_t* root = roots.c_str(); *root; root += wcslen(root) + 1) {
    const UINT type = GetDriveTypeW(root);
    if (type != DRIVE_FIXED && type != DRIVE_REMOVABLE) continue;
    ULARGE_INTEGER available{}, total{};
    // A drive without a disk fails here and is left out.
    if (!GetDiskFreeSpaceExW(root, &available, &total, nullptr)) continue;
    wchar_t label[MAX_PATH + 1] = L"";
    if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) label[0] = L'\0';
    volumes.push_back({narrow(root), narrow(label), total.QuadPart, available.QuadPart});
  }
  SetThreadErrorMode(previousMode, nullptr);
  return volumes;
}

}  // namespace orvane
