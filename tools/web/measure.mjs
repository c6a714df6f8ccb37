// Page load to first drawn frame and frame-time percentiles of the browser build in chromium
// (headless, SwiftShader), at the main menu, 1280x720: one fresh browser profile per run.
//   node tools/web/measure.mjs <build/web> <node_modules folder> [seconds=15]
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const [webArg, modules, secondsArg] = process.argv.slice(2);
const webDir = path.resolve(webArg), seconds = Number(secondsArg || 15);
const { chromium } = createRequire(path.resolve(modules) + "/")("playwright-core");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const file = path.join(webDir, path.normalize(req.url === "/" ? "index.html" : req.url.split("?")[0].replace(/^\/+/, "")));
  if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
const page = await context.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 90000 });
await page.waitForTimeout(seconds * 1000);
const r = await page.evaluate(() => ({ first: Module.firstFrameAt, times: Module.frameTimes }));
const steps = r.times.slice(1).map((t, i) => t - r.times[i]).sort((a, b) => a - b);
const at = (q) => steps[Math.min(steps.length - 1, Math.floor(q * steps.length))];
console.log(`frames: ${r.times.length}`);
console.log(`frame ms: p50 ${at(0.5).toFixed(3)}  p95 ${at(0.95).toFixed(3)}`);
console.log(`page load to first presented frame: ${r.first.toFixed(0)} ms`);
await browser.close();
server.close();
