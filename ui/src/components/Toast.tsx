import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import "./toast.css";

export const TOAST_MS = 3500;

/**
 * A page's toast: `show(text)` sets the text, which clears itself `ms` later; a new text
 * replaces the old one and starts its own time. The timer stops with the page.
 */
export function useToast(ms: number = TOAST_MS): [string | null, (text: string) => void] {
  const [text, setText] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const show = useCallback(
    (next: string) => {
      clearTimeout(timer.current);
      setText(next);
      timer.current = setTimeout(() => {
        setText(null);
      }, ms);
    },
    [ms],
  );
  useEffect(
    () => () => {
      clearTimeout(timer.current);
    },
    [],
  );
  return [text, show];
}

/** The message at the bottom of the window; nothing when there is no text. */
export function Toast({ text }: { text: string | null }) {
  return text === null ? null : (
    <div class="toast" role="status">
      {text}
    </div>
  );
}

/** A failure as the user should read it: a text unchanged, an error's message, else `fallback`. */
export function failureText(failure: unknown, fallback: string): string {
  if (typeof failure === "string") return failure;
  if (failure instanceof Error && failure.message) return failure.message;
  return fallback;
}
