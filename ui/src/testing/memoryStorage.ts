/**
 * Local storage in memory for tests; can refuse every write like a full store, or every read
 * like a locked one. The options may be changed while in use (space freed, lock gone).
 */
export class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>();
  constructor(readonly options: { refuseWrites?: boolean; refuseReads?: boolean } = {}) {}

  get length(): number {
    return this.items.size;
  }
  key(index: number): string | null {
    return [...this.items.keys()][index] ?? null;
  }
  keys(): string[] {
    return [...this.items.keys()];
  }
  getItem(key: string): string | null {
    if (this.options.refuseReads) throw new DOMException("storage locked", "SecurityError");
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    if (this.options.refuseWrites) throw new DOMException("quota exceeded", "QuotaExceededError");
    this.items.set(key, value);
  }
  /** Puts a value in place even when writes are refused. */
  seed(key: string, value: string): void {
    this.items.set(key, value);
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
  clear(): void {
    this.items.clear();
  }
}
