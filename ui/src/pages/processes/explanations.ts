// Plain-language notes for the processes an ordinary Windows PC runs. Keys are
// exact image names: "System" is the kernel, "system" is some other program.

export const FALLBACK_EXPLANATION =
  "No description available for this process yet. As a rule of thumb: if you recognize the app name, it's usually safe to close; if it looks like a system name, leave it alone.";

const EXPLANATIONS: ReadonlyMap<string, string> = new Map([
  // Apps the user opened: safe to close.
  [
    "chrome.exe",
    "Google Chrome web browser. Each tab and extension runs as its own process, which is why it can use a lot of memory. Safe to close if you're done browsing.",
  ],
  [
    "Code.exe",
    "Visual Studio Code, a code editor. Extensions and open projects add to its memory use. Safe to close once your files are saved.",
  ],
  [
    "Teams.exe",
    "Microsoft Teams, used for work chat and video calls. It's known for using a lot of memory. Safe to close when you're not in a meeting.",
  ],
  [
    "Discord.exe",
    "Discord, a chat and voice app for communities and gaming. Safe to close when you're not chatting or in a call.",
  ],
  [
    "Spotify.exe",
    "Spotify music player. It keeps a cache of songs, which can use memory and disk. Safe to close if you're not listening.",
  ],
  [
    "steam.exe",
    "Steam game launcher and store. It checks for game updates in the background. Safe to close when you're not playing.",
  ],
  [
    "WindowsTerminal.exe",
    "Windows Terminal, a window for command-line tools. Safe to close once the commands in it have finished.",
  ],
  [
    "msedge.exe",
    "Microsoft Edge web browser. Like other browsers, each tab runs as its own process. Safe to close if you're done browsing.",
  ],
  [
    "firefox.exe",
    "Mozilla Firefox web browser. Tabs and extensions run in several processes, so you may see more than one. Safe to close if you're done browsing.",
  ],
  [
    "steamwebhelper.exe",
    "Shows the Steam store, library and friends list — Steam's built-in browser. Safe to close; it goes away when you quit Steam.",
  ],
  [
    "GameBar.exe",
    "Xbox Game Bar, the overlay for screenshots, recording and performance widgets while gaming. Safe to close.",
  ],
  [
    "Widgets.exe",
    "The Windows Widgets board with news, weather and other cards. Safe to close; it opens again when you open Widgets.",
  ],
  ["notepad.exe", "Notepad, the simple text editor. Safe to close once your text is saved."],
  // Closing pauses something the user wants.
  [
    "OneDrive.exe",
    "Microsoft OneDrive cloud sync. Closing it pauses file syncing until you open it again.",
  ],
  // End only when stuck.
  [
    "Photos.exe",
    "Microsoft Photos app. If it says 'not responding' for more than a minute, it's safe to end it and open it again.",
  ],
  // Leave alone if unsure.
  [
    "node.exe",
    "A background helper that runs JavaScript programs — often started by developer tools or some desktop apps. If you're not sure which app started it, leave it alone.",
  ],
  // Protects or draws the PC: do not end.
  [
    "MsMpEng.exe",
    "Microsoft Defender antivirus. It sometimes scans files in the background, which uses CPU briefly. Don't end it — it protects your PC.",
  ],
  [
    "dwm.exe",
    "Desktop Window Manager, which draws every window, animation and transparency effect on your screen. Don't end it — your display depends on it.",
  ],
  [
    "svchost.exe",
    "A Windows system process that hosts background services. It's normal to see several of these. Don't end it — Windows needs it.",
  ],
  // Core of Windows: never end.
  [
    "System",
    "The core of Windows itself. It's always running and uses very little. Never end this one.",
  ],
  [
    "csrss.exe",
    "A core Windows process. Ending it would crash your PC — Windows won't let you anyway.",
  ],
  [
    "wininit.exe",
    "Starts the essential Windows services when your PC boots. Windows can't run without it. Never end this one.",
  ],
  ["winlogon.exe", "Handles signing in and out and the lock screen. Never end this one."],
  ["services.exe", "Starts, stops and looks after all Windows services. Never end this one."],
  [
    "lsass.exe",
    "Checks your password when you sign in and keeps your PC's security rules. Never end this one.",
  ],
  [
    "smss.exe",
    "The Windows session manager, one of the first processes to start when your PC boots. Never end this one.",
  ],
  // Windows parts: best left alone.
  [
    "explorer.exe",
    "Windows Explorer — your desktop, taskbar and file windows. If it closes it restarts automatically. Best left alone.",
  ],
  [
    "SearchIndexer.exe",
    "Windows Search indexing. It catalogs your files so searches are fast, and can be busy for a while after you add many files. Best left alone.",
  ],
  [
    "RuntimeBroker.exe",
    "Checks what Store apps are allowed to do, such as using your camera or location. Best left alone.",
  ],
  [
    "sihost.exe",
    "The Shell Infrastructure Host, which runs parts of the Start menu, notifications and the taskbar. Best left alone.",
  ],
  ["taskhostw.exe", "Runs small Windows background tasks when they are due. Best left alone."],
  [
    "ctfmon.exe",
    "Supports typing and input: keyboard layouts, touch keyboard, handwriting and voice typing. Best left alone.",
  ],
  [
    "Registry",
    "Holds the Windows registry, the settings store of Windows and your apps, in memory. Best left alone.",
  ],
  [
    "Memory Compression",
    "Compresses rarely-used memory so more fits in RAM. It's why your PC feels fast with many apps open. Leave it alone.",
  ],
  ["SearchHost.exe", "Runs the search box of the taskbar and Start menu. Best left alone."],
  [
    "ShellExperienceHost.exe",
    "Draws parts of the Windows interface such as the clock and calendar flyout and the notification area. Best left alone.",
  ],
  [
    "dllhost.exe",
    "A Windows helper that runs small pieces of other programs, for example when making picture thumbnails. Best left alone.",
  ],
  [
    "fontdrvhost.exe",
    "Loads the fonts that Windows and your apps use to draw text. Best left alone.",
  ],
  [
    "NisSrv.exe",
    "Part of Microsoft Defender that watches network traffic for known attacks. Best left alone.",
  ],
  [
    "SecurityHealthService.exe",
    "Keeps the Windows Security app and its taskbar shield up to date on your PC's protection. Best left alone.",
  ],
  // Comes and goes by itself.
  [
    "msedgewebview2.exe",
    "A mini version of the Edge browser that other apps use to show web content (Teams, Outlook widgets, many installers). It closes on its own when the app that needs it closes.",
  ],
  [
    "conhost.exe",
    "The window behind command-line programs. Windows starts one for each of them and closes it when they finish. Harmless.",
  ],
  [
    "StartMenuExperienceHost.exe",
    "Runs the Start menu. It starts and stops on its own as you use Start. Harmless.",
  ],
  [
    "ApplicationFrameHost.exe",
    "Draws the frames around Store apps such as Settings or Calculator. It comes and goes with those apps. Harmless.",
  ],
  [
    "backgroundTaskHost.exe",
    "Lets apps do short jobs in the background, like syncing or checking for updates. It closes on its own when the job is done. Harmless.",
  ],
  // Informative: why it may be busy.
  [
    "audiodg.exe",
    "Processes all the sound on your PC. If it uses a lot of CPU, an audio enhancement or driver is usually to blame.",
  ],
  [
    "spoolsv.exe",
    "The print spooler, which sends documents to your printers. It's busy while something is printing; if it stays busy, a stuck print job is usually to blame.",
  ],
  [
    "WmiPrvSE.exe",
    "Provides system information to other programs (including monitoring apps like this one). Brief CPU spikes are normal.",
  ],
  [
    "nvcontainer.exe",
    "Runs NVIDIA graphics card helpers such as GeForce Experience and driver updates. Brief activity is normal, especially after a game starts.",
  ],
  // This application.
  ["orvane.exe", "That's this app! Orvane itself. Closing it just closes this window."],
  // The same app as the Linux build names its process.
  ["orvane", "That's this app! Orvane itself. Closing it just closes this window."],
]);

export const EXPLAINED_NAMES: readonly string[] = [...EXPLANATIONS.keys()];

export function explainProcess(name: string): string {
  return EXPLANATIONS.get(name) ?? FALLBACK_EXPLANATION;
}
