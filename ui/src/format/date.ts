// Dates as the page writes them: on screen in the user's locale, in file names as UTC dates.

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

/** The UTC calendar date, YYYY-MM-DD, as file names carry it. */
export function utcDateText(timestamp: number): string {
  return new Date(timestamp).toISOString().slice(0, 10);
}
