import { render } from "preact";
import { client } from "./client/client";
import { Frame } from "./frame/Frame";
import "./styles.css";

const root = document.getElementById("root");
if (root) render(<Frame client={client} />, root);
