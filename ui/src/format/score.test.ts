import { expect, it } from "vitest";
import { scoreLabel } from "./score";

it.each([
  [100, "Excellent"],
  [90, "Excellent"],
  [89, "Good"],
  [75, "Good"],
  [74, "Needs Attention"],
  [55, "Needs Attention"],
  [54, "Poor"],
  [15, "Poor"],
])("labels %d as %s", (score, label) => {
  expect(scoreLabel(score)).toBe(label);
});
