import { useEffect, useRef } from "preact/hooks";

// False once the page has been left, so answers that arrive later change nothing.
export function useMounted(): { readonly current: boolean } {
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return mounted;
}
