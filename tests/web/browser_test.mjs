// The browser build played as a player would, in Debian's chromium (headless, WebGL2 on
// SwiftShader), driven over the DevTools protocol by playwright-core.
//   node tests/web/browser_test.mjs <build/web> <node_modules folder> [screenshot.png]
// Exits 0 when every check passed; prints one line per check.
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const [webArg, modules, shotFile] = process.argv.slice(2);
const webDir = path.resolve(webArg);
const { chromium } = createRequire(path.resolve(modules) + "/")("playwright-core");

// --- a static server for the build, on the loopback address only
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const name = req.url === "/" ? "index.html" : decodeURIComponent(req.url.split("?")[0]).replace(/^\/+/, "");
  const file = path.join(webDir, path.normalize(name));
  if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

// --- screenshots as pixels: the PNGs chromium writes (8-bit RGB or RGBA, not interlaced)
function pixels(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString("ascii", pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels, out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      out[y * stride + x] = (row[x] + pred) & 255;
    }
  }
  return { width, height, channels, data: out };
}
// Mean difference per channel (0-255) between two screenshots, inside a box.
function difference(a, b, box = [0, 0, a.width, a.height]) {
  let sum = 0, n = 0;
  for (let y = box[1]; y < box[3]; y += 2)
    for (let x = box[0]; x < box[2]; x += 2)
      for (let k = 0; k < 3; k++, n++) sum += Math.abs(a.data[(y * a.width + x) * a.channels + k] - b.data[(y * b.width + x) * b.channels + k]);
  return sum / n;
}
// How many distinct colours (in steps of 16) a screenshot has: a blank or one-colour page has few.
function colours(p) {
  const seen = new Set();
  for (let i = 0; i < p.data.length; i += p.channels * 7) seen.add((p.data[i] >> 4) << 8 | (p.data[i + 1] >> 4) << 4 | p.data[i + 2] >> 4);
  return seen.size;
}

let failed = 0, passed = 0;
function check(name, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
  if (ok) passed++; else failed++;
}

// The game's own reading of a save: the node build runs a play script of checks on a copy.
function storedChecks(files, lines) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "showroom-web-save-"));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
  const script = path.join(dir, "check.play");
  fs.writeFileSync(script, lines.join("\n") + "\nquit\n");
  try {
    execFileSync("node", ["--no-experimental-fetch", path.join(webDir, "showroom-node.js"), "--headless", "--data-dir", dir, "--script", script],
                 { stdio: "pipe", timeout: 60000 });
    return "";
  } catch (e) {
    return String(e.stdout || "") + String(e.stderr || "") || String(e);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
const saveFiles = (page) => page.evaluate(() => {
  const out = {};
  for (const name of FS.readdir("/save")) if (name.startsWith("settings.db")) out[name] = Array.from(FS.readFile("/save/" + name));
  return out;
});

const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // chromium refuses its sandbox to root
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
const wait = (page, ms) => page.waitForTimeout(ms);
const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 90000 });
const shot = async (page, file) => pixels(await page.screenshot(file ? { path: file } : {}));

// A seeded save with the showroom bought and its door open, and a long wait so the player acts.
const seed = ["# args: --scene GamePlay", "# stored: SHOWROOM_PurchasedId int 1", "# stored: CanShowRoomOpen int 1",
              "# stored: SHOWROOM_NAME string Web Wheels", "wait 3600", ""].join("\n");
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  let page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));

  // The main menu's first frame, then Play.
  await page.goto(url);
  await firstFrame(page);
  await wait(page, 1500);
  const menu = await shot(page);
  check("the main menu draws", colours(menu) > 40, `${colours(menu)} colours`);
  await page.mouse.click(640, 382);  // PLAY, in the middle of the menu
  // A busy machine draws few frames a second: wait for what a player waits for, within limits.
  const view = [0, 120, 1280, 580];  // below the top bar, above the banner
  const settle = async (p, seconds) => {  // until two screenshots a second apart agree
    let last = await shot(p);
    for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
      await wait(p, 1000);
      const next = await shot(p);
      if (difference(last, next, view) < 2) return next;
      last = next;
    }
    return last;
  };
  await wait(page, 2000);
  let showroom = await settle(page, 30);
  // The game may show a full-screen advertisement: closed with its X (top right), as a player does.
  const px = (p, x, y) => [0, 1, 2].map((k) => p.data[(y * p.width + x) * p.channels + k]);
  const adShown = (p) => px(p, 1228, 32).every((v) => v > 225) && px(p, 1228, 52).every((v) => v < 80);
  const closeAd = async (p) => {
    await page.mouse.click(1228, 52);
    await wait(page, 1000);
    return settle(page, 30);
  };
  if (adShown(showroom)) showroom = await closeAd(showroom);
  check("Play opens the showroom", difference(menu, showroom) > 20, `difference ${difference(menu, showroom).toFixed(1)}`);

  // Walking with W changes the view far more than standing still does.
  let still = await shot(page);
  const standingStill = difference(showroom, still, view);
  // Held again while nothing moves: a scene that is still starting drops the keys held before it.
  let walked = still;
  for (const end = Date.now() + 20000; Date.now() < end && difference(still, walked, view) <= 4 * Math.max(1, standingStill);) {
    if (adShown(walked)) still = walked = await closeAd(walked);
    await page.keyboard.down("w");
    await wait(page, 2000);
    walked = await shot(page);
    await page.keyboard.up("w");
  }
  if (difference(still, walked, view) <= 4 * Math.max(1, standingStill) && shotFile)
    await page.screenshot({ path: shotFile.replace(/\.png$/, "-not-walking.png") });
  check("W walks", difference(still, walked, view) > 4 * Math.max(1, standingStill),
        `moved ${difference(still, walked, view).toFixed(1)}, standing ${standingStill.toFixed(1)}`);

  await context.close();

  // A seeded showroom in a fresh browser profile: walk in, place a ramp with the mouse, confirm it.
  const seeded = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  await seeded.addInitScript((s) => {
    if (location.hash === "#seed") window.showroomTestSetup = { files: { "/seed.play": s }, args: ["--script", "/seed.play"] };
  }, seed);
  page = await seeded.newPage();
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.goto(url + "#seed");
  await firstFrame(page);
  await wait(page, 1500);
  // Walk in until the place-ramp button shows (how far a second of walking gets depends on the
  // frame rate, which a busy machine lowers).
  const colourAt = async (x, y) => {
    const p = await shot(page), i = (y * p.width + x) * p.channels;
    return [p.data[i], p.data[i + 1], p.data[i + 2]];
  };
  const blue = ([r, g, b]) => b > 180 && r < 110, green = ([r, g, b]) => g > 140 && r < 110 && b < 140;
  const until = async (test, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await wait(page, 200)) if (await test()) return true;
    return false;
  };
  await page.keyboard.down("w");
  const reached = await until(async () => blue(await colourAt(1106, 606)), 20);
  // On, until the ghost in front stands on the floor too, clear of the entrance.
  await wait(page, 1200);
  await page.keyboard.up("w");
  check("walking in shows the place-ramp button", reached);
  await wait(page, 300);
  await page.mouse.click(1106, 606);  // PLACE RAMP
  const offered = await until(async () => green(await colourAt(355, 520)), 10);
  check("placing offers a confirm button", offered);
  await page.mouse.click(486, 546);   // PLACE HERE 2,000
  await until(async () => storedChecks(await saveFiles(page), ["expect stored RampNumber 1"]) === "", 10);
  const placedErr = storedChecks(await saveFiles(page), ["expect stored RampNumber 1", "expect stored COINS 48000"]);
  check("a ramp placed and confirmed with the mouse is stored", placedErr === "", placedErr.trim().split("\n").pop());

  // The page's next screenshot that differs from `from` by more than `by`, or the last one taken.
  const changed = async (from, by, seconds, box) => {
    let now = from;
    for (const end = Date.now() + seconds * 1000; Date.now() < end && difference(from, now, box) <= by;) {
      await wait(page, 300);
      now = await shot(page);
    }
    return now;
  };

  // A touch drag turns the view.
  const cdp = await seeded.newCDPSession(page);
  const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  const before = await shot(page);
  await wait(page, 500);
  const idle = await shot(page);
  await touch("touchStart", 900, 300);
  for (let i = 1; i <= 12; i++) { await touch("touchMove", 900 - i * 30, 300); await wait(page, 40); }
  await touch("touchEnd");
  await wait(page, 500);
  const turned = await shot(page, shotFile);
  check("a touch drag turns the view", difference(idle, turned, view) > 4 * Math.max(1, difference(before, idle, view)),
        `turned ${difference(idle, turned, view).toFixed(1)}, idle ${difference(before, idle, view).toFixed(1)}`);
  check("the screenshot shows the showroom", colours(turned) > 40, `${colours(turned)} colours`);

  // The on-screen thumbstick, pushed forward with a finger, walks.
  const standing = await shot(page);
  await touch("touchStart", 140, 580);
  for (let i = 1; i <= 5; i++) { await touch("touchMove", 140, 580 - i * 14); await wait(page, 30); }
  const stickWalked = await changed(standing, 4 * Math.max(1, difference(before, idle, view)), 15, view);
  await touch("touchEnd");
  check("the thumbstick walks", difference(standing, stickWalked, view) > 4 * Math.max(1, difference(before, idle, view)),
        `moved ${difference(standing, stickWalked, view).toFixed(1)}`);

  // A tap presses: the pause button opens the pause panel.
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 60, y: 60, id: 2 }] });
  await wait(page, 60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const paused = await changed(stickWalked, 10, 10);
  check("a tap presses a button", difference(stickWalked, paused) > 10, `difference ${difference(stickWalked, paused).toFixed(1)}`);

  // A reload keeps what was stored before it.
  await page.goto(url);  // a new load of the page, without the seed
  await firstFrame(page);
  await wait(page, 1000);
  const reloadErr = storedChecks(await saveFiles(page), ["expect stored RampNumber 1", "expect stored COINS 48000",
                                                         "expect stored SHOWROOM_NAME Web Wheels"]);
  check("a reload keeps the stored changes", reloadErr === "", reloadErr.trim().split("\n").pop());

  // A second tab of the same game is refused and does not start.
  const second = await seeded.newPage();
  await second.goto(url);
  await second.waitForFunction(() => window.showroomRefused || (window.Module && Module.firstFrameAt), null, { timeout: 90000 });
  const refused = await second.evaluate(() => ({ refused: !!window.showroomRefused, text: document.getElementById("message").textContent }));
  check("a second tab is refused", refused.refused && /another tab/.test(refused.text), refused.text);
  await second.close();
  await seeded.close();

  // Storage that refuses: the game plays on and says its progress is not kept.
  const privateContext = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await privateContext.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  const priv = await privateContext.newPage();
  const privLog = [];
  priv.on("console", (m) => privLog.push(m.text()));
  await priv.goto(url);
  await firstFrame(priv);
  check("without storage the game plays and says progress is not kept", privLog.some((t) => /will not be saved|progress is kept in memory/.test(t)) &&
          /not keep your progress/.test(await priv.evaluate(() => document.getElementById("message").textContent)),
        privLog.join(" | ").slice(0, 600));
  await privateContext.close();

  // QUIT on the main menu: the game ends, its save reaches the browser's storage, and the page
  // says so and offers to play again, which starts the game anew on that save.
  const quitContext = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const quitPage = await quitContext.newPage();
  quitPage.on("pageerror", (e) => log.push("page error: " + e.message));
  await quitPage.goto(url);
  await firstFrame(quitPage);
  await wait(quitPage, 1500);
  await quitPage.mouse.click(173, 451);  // QUIT, under OUR OTHER GAME
  const ended = await quitPage.waitForFunction(() => window.showroomEnded && "kept" in window.showroomEnded, null, { timeout: 30000 })
    .then(() => quitPage.evaluate(() => ({ ...window.showroomEnded, text: document.getElementById("endedText").textContent,
                                          shown: getComputedStyle(document.getElementById("ended")).display !== "none" })))
    .catch(() => null);
  check("QUIT ends the game, keeps its save and says so", !!ended && ended.status === 0 && ended.kept && ended.shown && /ended.*saved/.test(ended.text),
        JSON.stringify(ended));
  await quitPage.click("#again").catch(() => {});
  const again = await quitPage.waitForFunction(() => window.Module && Module.firstFrameAt && !window.showroomEnded, null, { timeout: 90000 })
    .then(() => true).catch(() => false);
  const keptFiles = again ? Object.keys(await saveFiles(quitPage)) : [];
  check("Play again starts the game on the kept save", again && keptFiles.includes("settings.db"), keptFiles.join(", "));
  await quitContext.close();

  const errors = log.filter((t) => /page error|abort/i.test(t));
  check("no page errors", errors.length === 0, errors.join(" | "));
} catch (e) {
  check("the browser run", false, String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
