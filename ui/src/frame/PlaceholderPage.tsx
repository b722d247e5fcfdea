import { PageWaiting } from "../components/Page";
import { PAGE_LABELS, type PageId } from "./pageList";

/** A page that is not built yet: its title and a dim line. */
export function PlaceholderPage({ page }: { page: PageId }) {
  return <PageWaiting title={PAGE_LABELS[page]} line="This page arrives in a later version." />;
}
