import { describe, expect, it } from "vitest";
import { SUGGESTIONS, answerFor, questionToSend } from "./answers";

const slow = answerFor("slow");
const close = answerFor("close");
const fan = answerFor("fan");
const startup = answerFor("startup");
const fallback = answerFor("hello there");

describe("assistant rules", () => {
  it("gives five different answers", () => {
    expect(new Set([slow, close, fan, startup, fallback]).size).toBe(5);
    expect(slow).toMatch(/^Based on the sample data/);
    expect(fallback).toMatch(/^I'm running on sample data for now/);
  });

  it("answers each suggested question by its own rule", () => {
    expect(SUGGESTIONS.map(answerFor)).toEqual([slow, close, fan, startup]);
  });

  it.each([
    ["my laptop is SLOW and HOT", slow],
    ["Should I QUIT it?", close],
    ["What is the Photos app?", fan],
    ["What do you recommend?", close],
    ["it gets hot", fan],
    ["too LOUD", fan],
    ["reboot takes ages", startup],
    ["Can I disable it", startup],
    ["weekend plans", close],
    ["Hi!", fallback],
    ["", fallback],
  ])("%j gets the right rule", (q, a) => {
    expect(answerFor(q)).toBe(a);
  });
});

describe("sending", () => {
  it.each([
    ["  Why?  ", false, "Why?"],
    ["   ", false, null],
    ["", false, null],
    ["Why?", true, null],
  ])("%j with pending=%s sends %j", (text, pending, sent) => {
    expect(questionToSend(text, pending)).toBe(sent);
  });
});
