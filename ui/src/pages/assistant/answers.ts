export interface ChatMessage {
  role: "user" | "assistant";
  text: string;
}

export const GREETING =
  "Hi! I'm your PC assistant. Ask me anything about your computer — why it's slow, what an app does, or what's safe to turn off.";

export const SUGGESTIONS: readonly string[] = [
  "Why is my PC slow?",
  "Can I close this app?",
  "Why is my fan loud?",
  "What should I disable on startup?",
];

export const THINKING_MS = 700;

// Tried in order; plain substrings count, so "photos" hits "hot" and
// "recommend" hits "end". That is the rule, not an accident to fix.
const RULES: readonly { words: readonly string[]; answer: string }[] = [
  {
    words: ["slow"],
    answer:
      "Based on the sample data I can see, the biggest resource users right now are Chrome (1.2 GB of memory) and Microsoft Teams (780 MB). If your PC feels slow, closing browser tabs you're not using and quitting Teams when you're not in a meeting usually helps the most. Also check the Startup Apps page — Steam and Teams are both set to launch at boot, which slows down startup.",
  },
  {
    words: ["close", "end", "quit"],
    answer:
      "A good rule of thumb: if you recognize the app's name (Chrome, Spotify, Discord), it's safe to close — you might just lose unsaved work. If the name looks technical (svchost.exe, dwm.exe, System), leave it alone, because Windows needs it. On the Processes page, press Explain next to any process and I'll tell you what it does.",
  },
  {
    words: ["fan", "loud", "hot"],
    answer:
      "A loud fan means your PC is working hard or running warm. The usual causes: a program using lots of CPU or GPU (check the Dashboard), lots of browser tabs, a game or video call running, or dust blocking the vents. If the fan is loud while the Dashboard shows low CPU and GPU usage, cleaning the vents is the most likely fix.",
  },
  {
    words: ["startup", "disable", "boot"],
    answer:
      "On the Startup Apps page, Steam and Microsoft Teams are marked high impact and are currently enabled — disabling those two would speed up your boot the most. Spotify and Adobe Updater are medium impact and also safe to disable. Leave Windows Security and OneDrive alone unless you don't use file syncing.",
  },
];

const FALLBACK_ANSWER =
  "I'm running on sample data for now, so I can only give general advice. Once Orvane is connected to real system data, I'll be able to look at what's actually running on your PC and give you specific answers. Try one of the suggested questions below the chat!";

export function answerFor(question: string): string {
  const q = question.toLowerCase();
  return RULES.find((rule) => rule.words.some((w) => q.includes(w)))?.answer ?? FALLBACK_ANSWER;
}

// The text a send would add, or null when there is nothing to send or an answer is pending.
export function questionToSend(text: string, pending: boolean): string | null {
  const trimmed = text.trim();
  return trimmed === "" || pending ? null : trimmed;
}
