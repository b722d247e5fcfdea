// Path data written as character codes into one buffer, kept from one drawing to the next, and
// read out as flat texts: a chart writes thousands of coordinates per drawing, and a text joined
// piece by piece leaves as many small strings to collect and is copied again when the drawing
// takes it.

let codes = new Uint8Array(1 << 16);
let written = 0;
const decoder = new TextDecoder();
const ZERO = 48;
const BLANK = 32;
const POINT = 46;
// The most a number inside the box and its blank take.
const NUMBER_CODES = 16;

/**
 * The text of an integer number of hundredths as a plain number, as `String(hundredths / 100)`
 * writes it, but from integers alone: writing fractions is what costs.
 */
export function hundredthsText(hundredths: number): string {
  const size = Math.abs(hundredths);
  const whole = Math.floor(size / 100);
  const rest = size - whole * 100;
  const text =
    rest === 0
      ? String(whole)
      : rest % 10 === 0
        ? `${String(whole)}.${String(rest / 10)}`
        : `${String(whole)}.${rest < 10 ? "0" : ""}${String(rest)}`;
  return hundredths < 0 ? `-${text}` : text;
}

function makeRoom(more: number): void {
  if (written + more <= codes.length) return;
  const bigger = new Uint8Array(Math.max(2 * codes.length, written + more));
  bigger.set(codes.subarray(0, written));
  codes = bigger;
}

/** Starts a new text. */
export function startPath(): void {
  written = 0;
}

/** The text written since `startPath`; writing may go on after it. */
export function pathSoFar(): string {
  return decoder.decode(codes.subarray(0, written));
}

export function writeText(text: string): void {
  makeRoom(text.length);
  for (let i = 0; i < text.length; i++) codes[written++] = text.charCodeAt(i);
}

/** A blank, then a command letter, then a blank: " Q ". */
export function writeCommand(letter: string): void {
  makeRoom(3);
  codes[written++] = BLANK;
  codes[written++] = letter.charCodeAt(0);
  codes[written++] = BLANK;
}

export function writeBlank(): void {
  makeRoom(1);
  codes[written++] = BLANK;
}

// The digits of a whole number below 2^31.
function writeDigits(whole: number): void {
  if (whole >= 1000) {
    const text = String(whole);
    for (let i = 0; i < text.length; i++) codes[written++] = text.charCodeAt(i);
    return;
  }
  if (whole >= 100) codes[written++] = ZERO + ((whole / 100) | 0);
  if (whole >= 10) codes[written++] = ZERO + (((whole / 10) | 0) % 10);
  codes[written++] = ZERO + (whole % 10);
}

/** A number of twentieths as `hundredthsText` writes it; digit by digit within the box's reach. */
export function writeTwentieths(twentieths: number): void {
  if (!(twentieths >= 0 && twentieths < 0x7fffffff)) {
    writeText(hundredthsText(twentieths * 5));
    return;
  }
  makeRoom(NUMBER_CODES);
  const whole = (twentieths / 20) | 0;
  const rest = (twentieths - whole * 20) * 5;
  writeDigits(whole);
  if (rest === 0) return;
  codes[written++] = POINT;
  codes[written++] = ZERO + ((rest / 10) | 0);
  if (rest % 10 !== 0) codes[written++] = ZERO + (rest % 10);
}
