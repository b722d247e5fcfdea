import type { ComponentChildren } from "preact";
import type { PageId } from "./pageList";

// Line icons on a 24 × 24 grid: outlines in the text colour, no fill.

function Icon({ size, children }: { size: number; children: ComponentChildren }) {
  return (
    <svg
      class="icon"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="1.7"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      {children}
    </svg>
  );
}

const GEAR =
  "M18.76 10.19 21.13 10.23 21.13 13.77 18.76 13.81 18.06 15.5 19.71 17.2 17.2 19.71 15.5 18.06 13.81 18.76 13.77 21.13 10.23 21.13 10.19 18.76 8.5 18.06 6.8 19.71 4.29 17.2 5.94 15.5 5.24 13.81 2.87 13.77 2.87 10.23 5.24 10.19 5.94 8.5 4.29 6.8 6.8 4.29 8.5 5.94 10.19 5.24 10.23 2.87 13.77 2.87 13.81 5.24 15.5 5.94 17.2 4.29 19.71 6.8 18.06 8.5Z";

const SHAPES: Record<PageId, ComponentChildren> = {
  dashboard: (
    <>
      <rect x="3.5" y="3.5" width="7" height="7" rx="1.5" />
      <rect x="13.5" y="3.5" width="7" height="7" rx="1.5" />
      <rect x="3.5" y="13.5" width="7" height="7" rx="1.5" />
      <rect x="13.5" y="13.5" width="7" height="7" rx="1.5" />
    </>
  ),
  processes: (
    <>
      <rect x="6" y="6" width="12" height="12" rx="2" />
      <rect x="9.5" y="9.5" width="5" height="5" rx="1" />
      <path d="M9.5 2.5V6M14.5 2.5V6M9.5 18v3.5M14.5 18v3.5M2.5 9.5H6M2.5 14.5H6M18 9.5h3.5M18 14.5h3.5" />
    </>
  ),
  startup: <path d="M13 2.5 4.5 13.5H11l-1 8 8.5-11H12l1-8Z" />,
  health: <path d="M2.5 12h4l2.5-6.5 4.5 13 2.5-6.5h5.5" />,
  hardware: (
    <>
      <rect x="4" y="4" width="16" height="16" rx="2" />
      <path d="M9 1.5V4M15 1.5V4M9 20v2.5M15 20v2.5M1.5 9H4M1.5 15H4M20 9h2.5M20 15h2.5" />
      <path d="M7 12h2.5l1.5-2.5 2 5 1.5-2.5H17" />
    </>
  ),
  checkup: (
    <>
      <path d="M12 2.5 19.5 5.5v5.5c0 4.6-3.1 8.4-7.5 10-4.4-1.6-7.5-5.4-7.5-10V5.5L12 2.5Z" />
      <path d="m8.5 12 2.5 2.5 4.5-5" />
    </>
  ),
  recorder: (
    <>
      <circle cx="12" cy="11.5" r="7.5" />
      <path d="M12 7.5v4l2.5 2M7.5 17.5l-2 3M16.5 17.5l2 3" />
    </>
  ),
  analysis: (
    <>
      <path d="M3.5 3.5v17h17" />
      <path d="m7.5 15.5 4-4 3 3 5.5-6" />
      <path d="M15.5 8.5H20V13" />
    </>
  ),
  timeline: (
    <>
      <path d="M3.5 3.5v17h17" />
      <path d="M6.5 12.5c1.5-4 3.5-4 5 0s3.5 4 5 0c.8-2 1.8-3 3-3" />
      <path d="M9 20.5V18M15 20.5V18" />
    </>
  ),
  assistant: (
    <>
      <path d="M5 4.5h14a1.5 1.5 0 0 1 1.5 1.5v9.5a1.5 1.5 0 0 1-1.5 1.5h-8l-4.5 3.5V17H5a1.5 1.5 0 0 1-1.5-1.5V6A1.5 1.5 0 0 1 5 4.5Z" />
      <path d="M8.5 10.75h.01M12 10.75h.01M15.5 10.75h.01" />
    </>
  ),
  settings: (
    <>
      <path d={GEAR} />
      <circle cx="12" cy="12" r="3" />
    </>
  ),
};

export function PageIcon({ page, size = 18 }: { page: PageId; size?: number }) {
  return <Icon size={size}>{SHAPES[page]}</Icon>;
}

/** Orvane's mark: a heart with a pulse line through it. */
export function BrandIcon({ size = 30 }: { size?: number }) {
  return (
    <Icon size={size}>
      <path d="M12 20.5s-7.2-4.3-8.9-9C2 8.3 4 4.5 7.5 4.5c2 0 3.4 1.1 4.5 2.7 1.1-1.6 2.5-2.7 4.5-2.7 3.5 0 5.5 3.8 4.4 7-1.7 4.7-8.9 9-8.9 9Z" />
      <path d="M2.5 12.5h5l1.5-3 2.5 5.5 2-4 1.2 1.5h6.8" />
    </Icon>
  );
}
