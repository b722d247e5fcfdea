import { spawn, type ChildProcessByStdio } from "node:child_process";
import type { Readable, Writable } from "node:stream";
import { existsSync } from "node:fs";
import { createInterface } from "node:readline";
import { resolve } from "node:path";

export const CLI =
  process.env.ORVANE_CLI ?? resolve(import.meta.dirname, "../../build/linux/tools/orvane-cli");

export type Answer = { ok: unknown } | { error: string };

export interface Call {
  cmd: string;
  args: unknown;
  answer: Answer;
}

/**
 * One `orvane-cli --stdio` process: one JSON request per line, one answer per line, matched by
 * id. Every call and its answer is kept so tests can compare the page with what it was told.
 */
export class StdioBackend {
  readonly calls: Call[] = [];
  private readonly child: ChildProcessByStdio<Writable, Readable, null>;
  private readonly waiting = new Map<number, (answer: Answer) => void>();
  private nextId = 1;

  constructor() {
    if (!existsSync(CLI)) throw new Error(`${CLI} is missing: build the linux preset first`);
    this.child = spawn(CLI, ["--stdio"], { stdio: ["pipe", "pipe", "inherit"] });
    createInterface({ input: this.child.stdout }).on("line", (line) => {
      const reply = JSON.parse(line) as { id: number } & Answer;
      const resolveAnswer = this.waiting.get(reply.id);
      this.waiting.delete(reply.id);
      resolveAnswer?.("error" in reply ? { error: reply.error } : { ok: reply.ok });
    });
  }

  async request(cmd: string, args: unknown): Promise<Answer> {
    const id = this.nextId++;
    const answer = await new Promise<Answer>((resolveAnswer) => {
      this.waiting.set(id, resolveAnswer);
      this.child.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
    });
    this.calls.push({ cmd, args, answer });
    return answer;
  }

  close(): void {
    this.child.stdin.end();
    this.child.kill();
  }
}
