import type { ComponentChildren } from "preact";
import "./card.css";

interface CardProps {
  title: string;
  value?: ComponentChildren;
  detail?: ComponentChildren;
  class?: string;
  children?: ComponentChildren;
}

/** A titled card; a value or detail that is not given is left out. */
export function Card({ title, value, detail, class: extra, children }: CardProps) {
  return (
    <section class={extra ? `card ${extra}` : "card"}>
      <div class="card-title">{title}</div>
      {value !== undefined && <div class="card-value">{value}</div>}
      {detail !== undefined && <div class="card-detail">{detail}</div>}
      {children}
    </section>
  );
}
