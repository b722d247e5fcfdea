// Offers generated text or bytes to the user as a downloaded file: a temporary object link is
// created, clicked, and released a second later, once the browser has taken the file.

const RELEASE_AFTER_MS = 1000;

export function downloadFile(name: string, mediaType: string, content: string | Uint8Array): void {
  const blob = new Blob([content as BlobPart], { type: mediaType });
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => {
    URL.revokeObjectURL(url);
  }, RELEASE_AFTER_MS);
}

/** A time as a UTC calendar date, YYYY-MM-DD, the form file names carry; "undated" when out of range. */
export function utcDate(timestamp: number): string {
  const date = new Date(timestamp);
  return Number.isNaN(date.getTime()) ? "undated" : date.toISOString().slice(0, 10);
}
