// Dates as reports and pages write them, in the user's locale and time zone.

/** Date and time, the way the user's locale writes both. */
export function localDateTime(timestamp: number, locale?: string): string {
  return new Date(timestamp).toLocaleString(locale);
}

/** A time as ISO 8601 in UTC with milliseconds; the number itself when it is no valid time. */
export function isoTime(timestamp: number): string {
  const date = new Date(timestamp);
  return Number.isNaN(date.getTime()) ? String(timestamp) : date.toISOString();
}
