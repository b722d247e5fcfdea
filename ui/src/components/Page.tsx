import type { ComponentChildren } from "preact";
import "./page.css";

interface PageProps {
  title: string;
  subtitle: string;
  /** The page's widest extent in px; 1100 unless the page asks for more. */
  width?: number;
  /** A control at the right of the header, such as the page's main button. */
  action?: ComponentChildren;
  children?: ComponentChildren;
}

/** The skeleton every page shares: a title, a dim subtitle, then the page's content. */
export function Page({ title, subtitle, width, action, children }: PageProps) {
  return (
    <div class="page" style={width ? { maxWidth: `${width}px` } : undefined}>
      <header class={action === undefined ? "page-header" : "page-header page-header-action"}>
        <div>
          <h1>{title}</h1>
          <p class="page-subtitle">{subtitle}</p>
        </div>
        {action}
      </header>
      {children}
    </div>
  );
}

/**
 * What a page shows while it waits for its first data: its title and one dim line, and
 * below them why the wait goes on when a read has failed.
 */
export function PageWaiting({
  title,
  line,
  width,
  children,
}: {
  title: string;
  line: string;
  width?: number;
  children?: ComponentChildren;
}) {
  return (
    <div class="page" style={width ? { maxWidth: `${width}px` } : undefined}>
      <header class="page-header">
        <h1>{title}</h1>
        <p class="page-subtitle">{line}</p>
      </header>
      {children}
    </div>
  );
}
