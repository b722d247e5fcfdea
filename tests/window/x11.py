"""The lane's X server seen from outside the app: its top-level windows and a key press.

Standard library only (ctypes over libX11 and libXtst, which the web view's stack brings).
"""
import ctypes
import re
import subprocess

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

_WINDOW = re.compile(r'^\s*(0x[0-9a-f]+) "(.*)": .* (\d+)x(\d+)\+-?\d+\+-?\d+\s+\+-?\d+\+-?\d+$')


def titled_windows():
    """(id, title) of every mapped top-level window with a title."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, check=True).stdout
    found = []
    for line in tree.splitlines():
        m = _WINDOW.match(line)
        if m:
            state = subprocess.run(["xwininfo", "-id", m.group(1)], capture_output=True, text=True).stdout
            if "IsViewable" in state:
                found.append((int(m.group(1), 16), m.group(2)))
    return found


def press(window, key):
    """Gives `window` the keyboard focus and presses `key` (an X keysym name) on it."""
    display = _x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        _x11.XSetInputFocus(display, window, 2, 0)  # RevertToParent, CurrentTime
        _x11.XSync(display, 0)
        code = _x11.XKeysymToKeycode(display, _x11.XStringToKeysym(key.encode()))
        _xtst.XTestFakeKeyEvent(display, code, 1, 0)
        _xtst.XTestFakeKeyEvent(display, code, 0, 0)
        _x11.XFlush(display)
    finally:
        _x11.XCloseDisplay(display)
