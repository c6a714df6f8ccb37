// Every play script in tests/scenarios against the browser build's headless twin under node,
// each on a fresh data directory, as the desktop suite runs them against the native program.
//   node tests/web/play_scripts.mjs <build/web> <tests/scenarios>
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [webDir, scenarios] = process.argv.slice(2);
const program = path.join(path.resolve(webDir), "showroom-node.js");
const scripts = fs.readdirSync(scenarios).filter((f) => f.endsWith(".play")).sort();

function run(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "showroom-web-play-"));
  return new Promise((resolve) => {
    execFile("node", ["--no-experimental-fetch", program, "--headless", "--data-dir", dir, "--script", path.join(scenarios, name)],
             { timeout: 120000 }, (err, stdout, stderr) => {
      fs.rmSync(dir, { recursive: true, force: true });
      resolve({ name, ok: !err, detail: err ? (String(stdout) + String(stderr)).trim().split("\n").slice(-3).join(" / ") : "" });
    });
  });
}

const queue = [...scripts], results = [];
const workers = Math.max(1, Math.min(8, os.cpus().length));
await Promise.all(Array.from({ length: workers }, async () => {
  while (queue.length) results.push(await run(queue.shift()));
}));
results.sort((a, b) => a.name.localeCompare(b.name));
for (const r of results) console.log(`${r.ok ? "ok  " : "FAIL"} ${r.name}${r.detail ? ": " + r.detail : ""}`);
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed || results.length === 0 ? 1 : 0);
