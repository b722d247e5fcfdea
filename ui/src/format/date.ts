// Dates as the page shows them, in the user's locale.

/** Short month, day, two-digit hour and minute; the user's locale decides order and clock. */
export function shortDateTime(timestamp: number, locale?: string | string[]): string {
  return new Date(timestamp).toLocaleString(locale, {
    month: "short",
    day: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });
}

/** The full date and time in the user's locale. */
export function dateTimeText(timestamp: number, locale?: string | string[]): string {
  return new Date(timestamp).toLocaleString(locale);
}

/** A time as ISO 8601 in UTC with milliseconds; the number itself when it is no valid time. */
export function isoTime(timestamp: number): string {
  const date = new Date(timestamp);
  return Number.isNaN(date.getTime()) ? String(timestamp) : date.toISOString();
}

// Made once: building a formatter is what costs when the time is written many times a second.
const clock = new Intl.DateTimeFormat(undefined, { hour: "numeric", minute: "2-digit" });

/** The hour and minute of a time in the user's locale. */
export function clockTime(timestamp: number): string {
  const date = new Date(timestamp);
  return Number.isNaN(date.getTime()) ? "Invalid Date" : clock.format(date);
}
