import { useEffect, useRef, useState } from "preact/hooks";
import { Page } from "../../components/Page";
import {
  type ChatMessage,
  GREETING,
  SUGGESTIONS,
  THINKING_MS,
  answerFor,
  questionToSend,
} from "./answers";
import "../../components/card.css";
import "../../styles/controls.css";
import "./assistant.css";

export function AssistantPage() {
  const [messages, setMessages] = useState<ChatMessage[]>([{ role: "assistant", text: GREETING }]);
  const [input, setInput] = useState("");
  const [pending, setPending] = useState(false);
  const pendingRef = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const area = useRef<HTMLDivElement>(null);

  // Leaving the page drops an answer that is still thinking.
  useEffect(
    () => () => {
      clearTimeout(timer.current);
    },
    [],
  );

  useEffect(() => {
    const el = area.current;
    if (el) el.scrollTo({ top: el.scrollHeight, behavior: "smooth" });
  }, [messages, pending]);

  function send(text: string) {
    const question = questionToSend(text, pendingRef.current);
    if (question === null) return;
    pendingRef.current = true;
    setPending(true);
    setInput("");
    setMessages((m) => [...m, { role: "user", text: question }]);
    timer.current = setTimeout(() => {
      pendingRef.current = false;
      setPending(false);
      setMessages((m) => [...m, { role: "assistant", text: answerFor(question) }]);
    }, THINKING_MS);
  }

  return (
    <Page title="Assistant" subtitle="Plain-English answers about what your PC is doing.">
      <section class="card chat-window">
        <div class="chat-messages" ref={area} aria-live="polite">
          {messages.map((m, i) => (
            <div key={i} class={`chat-bubble chat-${m.role}`}>
              {m.text}
            </div>
          ))}
          {pending && (
            <div class="chat-bubble chat-assistant chat-thinking" aria-label="Thinking">
              <span />
              <span />
              <span />
            </div>
          )}
        </div>
        <div class="chat-suggestions">
          {SUGGESTIONS.map((q) => (
            <button
              key={q}
              type="button"
              class="chip"
              onClick={() => {
                send(q);
              }}
            >
              {q}
            </button>
          ))}
        </div>
        <form
          class="chat-input-row"
          onSubmit={(e) => {
            e.preventDefault();
            send(input);
          }}
        >
          <input
            class="chat-input"
            placeholder="Ask about your PC…"
            aria-label="Ask about your PC"
            value={input}
            onInput={(e) => {
              setInput(e.currentTarget.value);
            }}
          />
          <button type="submit" class="btn btn-primary" disabled={pending || input.trim() === ""}>
            Send
          </button>
        </form>
      </section>
    </Page>
  );
}
