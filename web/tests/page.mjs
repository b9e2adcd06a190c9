// What the browser test and the screenshot tool share: a static server for build/web on a
// loopback port, Debian's chromium driven by puppeteer-core, and the page's own readings.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {execFileSync, spawn} from "node:child_process";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

export const siteFolder = process.env.BC_WEB_SITE ||
    path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web");

const serverScript = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../serve.py");

// The project's own server (serve.py, as make web-serve runs it) for the folder on 127.0.0.1, at
// a free port or the one given; resolves to {server, url, port}, server.close() stopping it.
export function serve(folder = siteFolder, port = 0) {
  const child = spawn("python3", [serverScript, "--port", String(port), folder],
                      {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    let text = "";
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`serve.py ended (${code}) before serving`)));
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /serving (http:\/\/[^\s]+)/.exec(text);
      if (!m) return;
      child.removeAllListeners("exit");
      const url = m[1];
      resolve({server: {close: () => child.kill()}, url, port: Number(new URL(url).port)});
    });
  });
}

// Debian's chromium: BC_CHROMIUM, else chromium on the PATH.
export function chromiumPath() {
  if (process.env.BC_CHROMIUM) return process.env.BC_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
  } catch {
    throw new Error("chromium not found: install Debian's chromium or set BC_CHROMIUM");
  }
}

// Headless chromium with a fresh profile, no network of its own; without the sandbox only
// when running as root, where chromium refuses to start with it.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bc-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--mute-audio"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: chromiumPath(), userDataDir: profile,
                                          headless: true, args});
  // Closing also removes the profile, once chromium has let go of it.
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5, retryDelay: 100});
  };
  return browser;
}

export const phone = {width: 915, height: 412, deviceScaleFactor: 2.6, hasTouch: true,
                      isMobile: true, isLandscape: true};

// The table's state as the page reports it (credit, ballCount, extra, dropping, paying, bonus,
// screen, frames, and the buttons in canvas pixels: menuPlay, then the table's panel).
export async function tableState(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(UTF8ToString(Module._WebTableState()));
  });
}

// Waits until the page has drawn its first frame; the time of that frame since navigation (ms).
export async function firstFrame(page, timeout = 15000) {
  await page.waitForFunction(() => performance.getEntriesByName("bc-first-frame").length > 0,
                             {timeout, polling: 50});
  return page.evaluate(() => performance.getEntriesByName("bc-first-frame")[0].startTime);
}

export async function until(page, test, timeout = 20000, what = "the table") {
  const end = Date.now() + timeout;
  for (;;) {
    const state = await tableState(page);
    if (state && test(state)) return state;
    if (Date.now() > end) throw new Error(`${what} did not get there: ${JSON.stringify(state)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The buttons WebTableState reports: the menu's PLAY, the table's panel, the table's MENU and HELP.
export const menuPlay = 0, tableExtra = 4, tablePlay = 5, tableMenu = 8, tableHelp = 9;

// A tap on button i of those, or a click without touch.
export async function tapButton(page, i) {
  const state = await until(page, (s) => s.buttons[i].live, 20000, `button ${i}`);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const x = state.buttons[i].x / ratio, y = state.buttons[i].y / ratio;
  const viewport = page.viewport();
  if (viewport && viewport.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// Pixels of the ball colours (the nine bands of the art) in a part of the canvas: [x0, x1) of
// its width, as fractions.
export async function ballPixels(page, x0, x1) {
  return page.evaluate((a, b) => {
    const canvas = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const g = copy.getContext("2d");
    g.drawImage(canvas, 0, 0);
    const left = Math.floor(a * canvas.width), right = Math.floor(b * canvas.width);
    const data = g.getImageData(left, 0, right - left, canvas.height).data;
    const bands = [[0xff, 0xd4, 0x3b], [0x74, 0xc0, 0xfc], [0xfa, 0xa2, 0xc1], [0xc9, 0x2a, 0x2a],
                   [0x8c, 0xe9, 0x9a], [0x1c, 0x4f, 0xb8], [0xff, 0xa9, 0x4d], [0x67, 0x41, 0xd9]];
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      for (const [r, gr, bl] of bands) {
        if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - gr) + Math.abs(data[i + 2] - bl) < 40) {
          count++;
          break;
        }
      }
    }
    return count;
  }, x0, x1);
}

// Plays out the hand in play: the extra offer is cancelled, a bonus game picks its first door.
export async function finishHand(page, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await tableState(page);
    if (s.bonus) await page.keyboard.press("Digit1");
    else if (s.extra && !s.dropping && s.buttons[tablePlay].live) await tapButton(page, tablePlay);
    else if (!s.dropping && !s.paying && !s.extra) return s;
    if (Date.now() > end) throw new Error("the hand did not end: " + JSON.stringify(s));
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Plays hands on the table (TURBO when turbo) until the state passes test; the state then. The
// extra-ball offer is cancelled, or taken ball by ball when buy is set (scratching a ball's
// cover when asked).
export async function playUntil(page, test, {turbo = false, buy = false, timeout = 100000} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await tableState(page);
    if (test(s)) return s;
    if (s.bonus) await page.keyboard.press("Digit1");
    else if (s.extra && buy && s.buttons[tableExtra].live)
      await tapButton(page, tableExtra);  // BUY EXTRA, or SCRATCH over a bought ball
    else if (s.extra && !s.dropping && s.buttons[tablePlay].live)
      await tapButton(page, tablePlay);
    else if (!s.dropping && !s.paying && !s.extra && s.buttons[tablePlay].live)
      await tapButton(page, turbo ? tableExtra : tablePlay);
    if (Date.now() > end) throw new Error("never got there: " + JSON.stringify(s));
    await new Promise((r) => setTimeout(r, 100));
  }
}

// What the page said that is wrong: console errors, uncaught exceptions, and the game's own
// failure lines (written with console.log by the game's log, "resources: ...", "text: ...").
export function watchProblems(page, problems = []) {
  const failure = /^(resources|text|prefs|sound|audio):/;
  page.on("console", (m) => {
    if (m.type() === "error" || failure.test(m.text())) problems.push("console: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page: " + e.message));
  return problems;
}

// The weights of DejaVu Sans the page has loaded (a face that failed to load is not there).
export async function fontsLoaded(page) {
  return page.evaluate(() => [...document.fonts].filter((f) => /DejaVu Sans/.test(f.family) &&
                                                             f.status === "loaded")
                                                .map((f) => f.weight).sort());
}

// Where the canvas shows a colour (within tol, summed over r, g and b) in a part of it given in
// fractions of its size: the centre of those pixels in CSS pixels, and how many there are.
export async function findColour(page, rgb, {x0 = 0, x1 = 1, y0 = 0, y1 = 1, tol = 60} = {}) {
  return page.evaluate((rgb, x0, x1, y0, y1, tol) => {
    const canvas = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const g = copy.getContext("2d");
    g.drawImage(canvas, 0, 0);
    const left = Math.floor(x0 * canvas.width), top = Math.floor(y0 * canvas.height);
    const w = Math.floor(x1 * canvas.width) - left, h = Math.floor(y1 * canvas.height) - top;
    const data = g.getImageData(left, top, w, h).data;
    let count = 0, sx = 0, sy = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (Math.abs(data[i] - rgb[0]) + Math.abs(data[i + 1] - rgb[1]) +
          Math.abs(data[i + 2] - rgb[2]) >= tol) continue;
      count++;
      sx += (i / 4) % w;
      sy += Math.floor(i / 4 / w);
    }
    const ratio = canvas.width / canvas.clientWidth;
    return {count, x: count ? (left + sx / count) / ratio : -1,
            y: count ? (top + sy / count) / ratio : -1};
  }, rgb, x0, x1, y0, y1, tol);
}

// A tap (or a click without touch) at a CSS pixel of the page.
export async function tapAt(page, x, y) {
  const viewport = page.viewport();
  if (viewport && viewport.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// The green of PLAY, as the art draws it: found on the screen rather than taken from the
// scene, so that a tap goes where the button is drawn.
export const playGreen = [0x2f, 0x9e, 0x44];
export async function tapDrawnPlay(page, region) {
  const found = await findColour(page, playGreen, region);
  if (found.count < 500) throw new Error(`no PLAY drawn on the screen (${found.count} pixels)`);
  await tapAt(page, found.x, found.y);
}

// The CPU and network of a phone, from chromium's own emulation.
export const profiles = {
  local: null,
  "9 Mbit/s, 85 ms, 4x CPU": {download: 9e6 / 8, upload: 9e6 / 8, latency: 85, cpu: 4},
  "1.6 Mbit/s, 300 ms, 6x CPU": {download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 300, cpu: 6},
};
export async function emulate(page, profile) {
  await page.emulateNetworkConditions(profile ? {download: profile.download,
                                                upload: profile.upload, latency: profile.latency}
                                              : null);
  await page.emulateCPUThrottling(profile ? profile.cpu : 1);
}

// The page's main thread over ms milliseconds: the share of the time it was busy (every task,
// the script and the browser's own drawing and commit of the canvas alike), the frames the game
// drew, and how the busy time splits (the game's script in animation frames, and the rest).
export async function mainThread(page, ms) {
  const drawnBefore = (await tableState(page)).drawn;
  await page.tracing.start({categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"]});
  const start = Date.now();
  await new Promise((r) => setTimeout(r, ms));
  const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
  const seconds = (Date.now() - start) / 1000;
  const drawn = (await tableState(page)).drawn - drawnBefore;
  const events = trace.traceEvents;
  const frames = events.filter((e) => e.name === "FireAnimationFrame" && e.dur);
  if (frames.length === 0) return {busy: 0, fps: drawn / seconds, script: 0, other: 0, seconds};
  const thread = (e) => e.pid === frames[0].pid && e.tid === frames[0].tid;
  // Top-level tasks of the page's main thread, without counting nested ones twice.
  const tasks = events.filter((e) => thread(e) && e.ph === "X" && e.dur &&
                                     /RunTask$/.test(e.name)).sort((a, b) => a.ts - b.ts);
  let busy = 0, end = 0;
  for (const t of tasks) {
    if (t.ts + t.dur <= end) continue;
    busy += t.ts + t.dur - Math.max(t.ts, end);
    end = t.ts + t.dur;
  }
  const script = frames.filter(thread).reduce((sum, e) => sum + e.dur, 0);
  return {busy: busy / (seconds * 1e6), fps: drawn / seconds, seconds,
          scriptMsPerFrame: script / 1000 / Math.max(1, drawn),
          otherMsPerFrame: (busy - script) / 1000 / Math.max(1, drawn)};
}
