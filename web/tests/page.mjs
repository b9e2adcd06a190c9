// What the browser test and the screenshot tool share: a static server for build/web on a
// loopback port, Debian's chromium driven by puppeteer-core, and the page's own readings.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {execFileSync} from "node:child_process";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

export const siteFolder = process.env.BC_WEB_SITE ||
    path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/web");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".ttf": "font/ttf",
};

// Serves the folder on 127.0.0.1 at a free port; resolves to {server, url}.
export function serve(folder = siteFolder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                             "Cache-Control": "no-store"});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () =>
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`})));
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

// The buttons WebTableState reports: the menu's PLAY, then the table's panel.
export const menuPlay = 0, tableExtra = 4, tablePlay = 5;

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
