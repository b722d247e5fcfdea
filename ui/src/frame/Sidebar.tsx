import { memo } from "preact/compat";
import type { LiveStatus } from "../client/types";
import { StatusBadge } from "../components/StatusBadge";
import { BrandIcon, PageIcon } from "./icons";
import { PAGE_IDS, PAGE_LABELS, type PageId } from "./pageList";
import "./sidebar.css";

interface SidebarProps {
  active: PageId;
  status: LiveStatus | null;
  onNavigate: (page: PageId) => void;
}

// Drawn again only when the active page or the live status changes, not on every sample.
export const Sidebar = memo(function Sidebar({ active, status, onNavigate }: SidebarProps) {
  return (
    <aside class="sidebar">
      <div class="brand">
        <span class="brand-icon">
          <BrandIcon />
        </span>
        <div class="brand-text">
          <div class="brand-name">Orvane</div>
          <div class="brand-tagline">Health &amp; performance</div>
        </div>
      </div>
      <nav class="nav">
        {PAGE_IDS.map((page) => (
          <button
            key={page}
            type="button"
            class={page === active ? "nav-item nav-item-active" : "nav-item"}
            aria-current={page === active ? "page" : undefined}
            title={PAGE_LABELS[page]}
            onClick={() => {
              onNavigate(page);
            }}
          >
            <PageIcon page={page} />
            <span class="nav-label">{PAGE_LABELS[page]}</span>
          </button>
        ))}
      </nav>
      <div class="sidebar-footer">
        {status ? <StatusBadge status={status} /> : <span class="status-checking">Checking…</span>}
      </div>
    </aside>
  );
});
