// Tokens and base come first so every component's and page's own sheet builds on them.
import "./styles/tokens.css";
import "./styles/base.css";
import { render } from "preact";
import { inShell, shellInvoke } from "./client/bridge";
import { createClient } from "./client/client";
import { createDemo } from "./client/demo";
import { Frame } from "./frame/Frame";
import { withFirstReadingSent } from "./firstReading";

const client = withFirstReadingSent(
  createClient(inShell, shellInvoke, createDemo(Math.random, Date.now(), Date.now)),
);

const root = document.getElementById("root");
if (root) render(<Frame client={client} />, root);
