import preact from "@preact/preset-vite";
import { defineConfig } from "vitest/config";

// The page ships inside the executable: one HTML file, one script, one style sheet, fixed
// names and relative paths so the shell's asset table can serve them from any base.
export default defineConfig({
  base: "./",
  // The page icon is the application's one icon source, copied beside index.html.
  publicDir: "../icons",
  plugins: [preact({ devToolsEnabled: false, prefreshEnabled: false })],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    cssCodeSplit: false,
    assetsInlineLimit: 0,
    modulePreload: false,
    reportCompressedSize: false,
    rolldownOptions: {
      output: {
        entryFileNames: "assets/app.js",
        assetFileNames: "assets/app[extname]",
        codeSplitting: false,
      },
    },
  },
  test: {
    include: ["src/**/*.test.{ts,tsx}"],
    environment: "node",
  },
});
