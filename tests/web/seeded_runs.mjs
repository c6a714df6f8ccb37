// Seeded autoplay runs give the same game natively and in the browser build: the same seed,
// played by the desktop program and by the browser build's headless twin under node, must write
// the same figures every game minute and the same summary (memory, which differs, left out).
//   node tests/web/seeded_runs.mjs <build/web> <native showroom program> [seconds]
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [webDir, nativeProgram, secondsArg] = process.argv.slice(2);
const seconds = secondsArg || "1800";
const webProgram = path.join(path.resolve(webDir), "showroom-node.js");
const seeds = [1, 2, 3];
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "showroom-web-seeded-"));

function play(which, seed) {
  const report = path.join(dir, `${which}-${seed}.csv`);
  const args = ["--autoplay", "--headless", "--seed", String(seed), "--seconds", seconds, "--autoplay-report", report];
  const [program, argv] = which === "native" ? [nativeProgram, args] : ["node", ["--no-experimental-fetch", webProgram, ...args]];
  return new Promise((resolve) => {
    execFile(program, argv, { timeout: 540000, maxBuffer: 16 << 20 }, (err, stdout, stderr) => {
      const lines = String(stdout).split("\n").filter((l) => /^autoplay (summary|clients|hour)/.test(l))
        .map((l) => l.replace(/, peak memory [^;]*;/, ";"));
      const minutes = fs.existsSync(report)
        ? fs.readFileSync(report, "utf8").trim().split("\n").map((row) => row.split(",").slice(0, 9).join(","))
        : [];
      resolve({ failed: err ? `${which} seed ${seed}: ${String(stderr).trim().split("\n").slice(-2).join(" / ")}` : "",
                lines, minutes });
    });
  });
}

let failures = 0;
const runs = await Promise.all(seeds.flatMap((s) => [play("native", s), play("web", s)]));
fs.rmSync(dir, { recursive: true, force: true });
seeds.forEach((seed, i) => {
  const [native, web] = [runs[2 * i], runs[2 * i + 1]];
  if (native.failed || web.failed) {
    console.log(`FAIL ${native.failed || web.failed}`);
    return void failures++;
  }
  const minute = native.minutes.findIndex((row, m) => row !== web.minutes[m]);
  const summary = native.lines.join("\n") === web.lines.join("\n");
  if (minute >= 0 || native.minutes.length !== web.minutes.length || !summary || native.lines.length === 0) {
    failures++;
    console.log(`FAIL seed ${seed}: ` + (minute >= 0 ? `from row ${minute}: native "${native.minutes[minute]}", web "${web.minutes[minute]}"`
                                                       : `summaries differ:\n  ${native.lines.join("\n  ")}\n  ${web.lines.join("\n  ")}`));
  } else {
    console.log(`ok   seed ${seed}, ${seconds} s: ${native.minutes.length - 1} minutes alike; ${native.lines.find((l) => l.startsWith("autoplay summary"))}`);
  }
});
process.exit(failures ? 1 : 0);
