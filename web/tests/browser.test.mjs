// The game in a real browser: Debian's chromium on a phone's screen (915 x 412 at a device scale
// of 2.6, touch), the page served from build/web by the project's own server on a loopback port.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {execFileSync} from "node:child_process";
import {fileURLToPath} from "node:url";
import {after, before, describe, test} from "node:test";
import {ballPixels, emulate, findColour, firstFrame, fontsLoaded, launch, mainThread, phone,
        playUntil, profiles, serve, siteFolder, tableHelp, tableMenu, tablePlay, tableState, tapAt,
        tapDrawnPlay, until, watchProblems} from "./page.mjs";

// The time budgets hold on a quiet machine; a shared CI machine may set BC_TIMING_SLACK (say 3)
// so that a busy moment does not fail the run, while the figures are still printed.
const timingSlack = Number(process.env.BC_TIMING_SLACK ?? 1);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const savedCredit = (page) => page.evaluate(() => {
  const m = /(?:^|\n)PCREDIT=(-?\d+)/.exec(localStorage.getItem("bingo-cascade") || "");
  return m ? Number(m[1]) : null;
});
// The menu's PLAY is the green in the middle of the screen; the table's lies in its panel, low.
const menuRegion = {x0: 0.3, x1: 0.7, y0: 0.4, y1: 0.8};
const panelRegion = {x0: 0, x1: 1, y0: 0.75, y1: 1};

describe("the first load", () => {
  let site, browser;
  before(async () => {
    site = await serve();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });

  test("comes within the budgets on a phone's network and CPU", {timeout: 120000}, async () => {
    const figures = {};
    for (const [name, profile] of Object.entries(profiles)) {
      // A fresh context each time: nothing cached, no service worker.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const problems = watchProblems(page);
      await page.setViewport(phone);
      await emulate(page, profile);
      await page.goto(site.url + "?seed=7", {waitUntil: "load"});
      const ms = await firstFrame(page, 60000);
      const bytes = await page.evaluate(() => [...performance.getEntriesByType("navigation"),
                                               ...performance.getEntriesByType("resource")]
                                                  .reduce((sum, e) => sum + e.transferSize, 0));
      figures[name] = {firstFrameMs: Math.round(ms), bytesOnTheWire: bytes};
      // Every stage up to the first frame is on the bar, which is full when it goes.
      assert.equal(await page.$eval("#fill", (e) => parseFloat(e.style.width)), 100);
      assert.equal(await page.$eval("#loading", (e) => e.hidden), true, "the loading bar is gone");
      assert.deepEqual(await fontsLoaded(page), ["bold", "normal"], "both faces of the web font");
      assert.equal(await page.evaluate(() => BcHost.picturesFailed()), 0, "pictures that failed");
      if (name === "local") {
        const size = await page.$eval("#canvas", (c) => [c.width, c.height]);
        assert.deepEqual(size, [Math.round(915 * 2.6), Math.round(412 * 2.6)]);
        const scroll = await page.evaluate(() => [document.documentElement.scrollWidth,
                                                   document.documentElement.scrollHeight]);
        assert.deepEqual(scroll, [915, 412], "nothing scrolls");
      }
      assert.deepEqual(problems, []);
      await context.close();
    }
    console.log("first load: " + JSON.stringify(figures));
    const phoneFigures = figures["9 Mbit/s, 85 ms, 4x CPU"];
    assert.ok(phoneFigures.firstFrameMs < 2000 * timingSlack,
              `first frame after ${phoneFigures.firstFrameMs} ms at 9 Mbit/s, 85 ms, 4x CPU`);
    assert.ok(figures.local.bytesOnTheWire < 600 * 1024,
              `${figures.local.bytesOnTheWire} bytes on the wire`);
  });
});

describe("the page on a phone", () => {
  let site, browser, page;
  let problems;

  before(async () => {
    site = await serve();
    browser = await launch();
    page = await browser.newPage();
    problems = watchProblems(page);
    await page.setViewport(phone);
    await page.goto(site.url + "?seed=19", {waitUntil: "load"});
    await firstFrame(page);
  });

  after(async () => {
    await browser?.close();
    site?.server.close();
  });

  // The texts of the last frame under 9 CSS pixels, which a phone's player cannot read.
  const unreadable = async () => (await tableState(page)).smallTexts.map((t) => t.text);

  test("a tap on PLAY where it is drawn starts a hand and the balls roll down", async () => {
    assert.equal((await tableState(page)).screen, "menu");
    assert.deepEqual(await unreadable(), [], "texts under 9 CSS px on the menu");
    await tapDrawnPlay(page, menuRegion);
    const before = await until(page, (s) => s.screen === "table" && s.buttons[tablePlay].live,
                               5000, "the table");
    assert.equal(before.ballCount, 0);
    // The ball holder stands at the right edge of the table.
    const idle = await ballPixels(page, 0.8, 1);
    await pause(300);
    await tapDrawnPlay(page, panelRegion);
    const playing = await until(page, (s) => s.dropping, 5000, "the drop");
    assert.equal(playing.ballCount, 33);
    assert.ok(playing.credit < before.credit, "the hand was paid for");
    await pause(1500);
    const rolling = await ballPixels(page, 0.8, 1);
    assert.ok(rolling > idle + 2000, `ball pixels ${idle} before, ${rolling} during the drop`);
    assert.deepEqual(await unreadable(), [], "texts under 9 CSS px on the table");
  });

  test("a drop keeps 50 frames a second at 4x CPU; an idle table costs next to nothing",
       {timeout: 120000}, async () => {
    const figures = {};
    for (const cpu of [4, 6]) {
      await until(page, (s) => s.dropping, 30000, "a drop");
      await page.emulateCPUThrottling(cpu);
      figures[`drop at ${cpu}x`] = await mainThread(page, 2000);
      await page.emulateCPUThrottling(1);
      await playUntil(page, (s) => !s.dropping && !s.paying && !s.extra && !s.bonus);
      await pause(1500);
      if (cpu === 4) figures["idle table"] = await mainThread(page, 3000);
      if (cpu === 4) await tapDrawnPlay(page, panelRegion);
    }
    await page.emulateCPUThrottling(1);
    const shown = Object.fromEntries(Object.entries(figures).map(([k, f]) => [k, {
      busy: `${(100 * f.busy).toFixed(1)} %`, fps: Number(f.fps.toFixed(1)),
      scriptMsPerFrame: f.scriptMsPerFrame?.toFixed(2), otherMsPerFrame: f.otherMsPerFrame?.toFixed(2),
    }]));
    console.log("main thread: " + JSON.stringify(shown));
    assert.ok(figures["idle table"].busy < 0.05 * timingSlack,
              `idle table ${figures["idle table"].busy} busy`);
    assert.ok(figures["drop at 4x"].fps >= 50 / timingSlack,
              `${figures["drop at 4x"].fps} frames a second in a drop at 4x CPU`);
  });

  test("hidden in the extra offer, the hand is paid and saved; the table is between hands",
       {timeout: 200000}, async () => {
    for (const how of ["hidden", "frozen"]) {
      const offer = await playUntil(page, (s) => s.extra && !s.dropping && !s.bonus && s.pending > 0,
                                    {timeout: 150000});
      let saved;
      if (how === "hidden") {
        // What the browser sends when the player switches to another app or tab.
        await page.evaluate(() => {
          Object.defineProperty(document, "hidden", {value: true, configurable: true});
          document.dispatchEvent(new Event("visibilitychange"));
        });
        saved = await savedCredit(page);
        await page.evaluate(() => {
          delete document.hidden;
          document.dispatchEvent(new Event("visibilitychange"));
        });
      } else {
        // The browser freezes the page, as a phone does to a tab in the background; its process
        // may then be killed, so the save must be there while it is frozen.
        const cdp = await page.createCDPSession();
        await cdp.send("Page.setWebLifecycleState", {state: "frozen"});
        const other = await page.browserContext().newPage();
        await other.goto(site.url + "manifest.webmanifest");
        saved = await savedCredit(other);
        await other.close();
        await cdp.send("Page.setWebLifecycleState", {state: "active"});
      }
      assert.equal(saved, offer.credit + offer.pending, `${how}: the pending prize is saved`);
      const back = await until(page, (s) => !s.paying, 20000);
      assert.equal(back.extra, false, `${how}: the extra offer is over`);
      assert.equal(back.credit, offer.credit + offer.pending);
      assert.equal(back.buttons[tablePlay].live, true, `${how}: PLAY can start the next hand`);
    }
    await page.reload({waitUntil: "load"});
    await firstFrame(page);
    const again = await until(page, (s) => s.frames > 1, 5000);
    assert.equal(again.credit, await savedCredit(page));
    assert.equal(again.extra, false);
  });

  test("a tap 12 px above the table's small MENU button or below HELP reaches it", async () => {
    await tapDrawnPlay(page, menuRegion);
    let table = await until(page, (s) => s.screen === "table" && s.buttons[tableHelp].live);
    const ratio = await page.evaluate(() => window.devicePixelRatio);
    const menu = table.buttons[tableMenu];
    assert.ok(menu.h / ratio < 24, `MENU is drawn ${menu.h / ratio} CSS px high`);
    await pause(300);
    await tapAt(page, menu.x / ratio, menu.y / ratio - 12);
    await until(page, (s) => s.screen === "menu", 5000, "the menu");
    await tapDrawnPlay(page, menuRegion);
    table = await until(page, (s) => s.screen === "table" && s.buttons[tableHelp].live);
    const help = table.buttons[tableHelp];
    assert.ok(help.h / ratio < 24, `HELP is drawn ${help.h / ratio} CSS px high`);
    await pause(300);
    await tapAt(page, help.x / ratio, help.y / ratio + 12);
    await until(page, (s) => s.screen === "other", 5000, "the help");
    await page.keyboard.press("Escape");
    await until(page, (s) => s.screen === "table", 5000, "the table");
    await page.keyboard.press("Escape");
    await until(page, (s) => s.screen === "menu", 5000, "the menu");
  });

  test("in portrait the game stands still under the notice, and goes on in landscape",
       {timeout: 60000}, async () => {
    await tapDrawnPlay(page, menuRegion);
    await until(page, (s) => s.screen === "table" && s.buttons[tablePlay].live);
    await pause(300);
    await tapDrawnPlay(page, panelRegion);
    await until(page, (s) => s.dropping);
    const notice = () => page.$eval("#turn", (e) => getComputedStyle(e).display);
    assert.equal(await notice(), "none");
    await page.setViewport({...phone, width: 412, height: 915, isLandscape: false});
    assert.equal(await notice(), "flex");
    const turned = await tableState(page);
    await pause(1500);
    const still = await tableState(page);
    assert.equal(still.frames, turned.frames, "no frame ran in portrait");
    const shown = await page.$$eval("#turn p", (ps) => ps.filter((p) => p.offsetParent !== null)
                                                        .map((p) => p.textContent));
    assert.deepEqual(shown, ["Turn your phone to play", "Gire o seu telefone para jogar",
                             "Gira tu teléfono para jugar"]);
    await page.setViewport(phone);
    assert.equal(await notice(), "none");
    await until(page, (s) => s.frames > still.frames + 30, 5000, "frames in landscape");
  });

  test("nothing was written to the console as an error", () => {
    assert.deepEqual(problems, []);
  });
});

describe("the page beside the phone", () => {
  let site, browser;
  before(async () => {
    site = await serve();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    site?.server.close();
  });

  test("a second tab says the game is open in another one, and starts once it closes",
       {timeout: 60000}, async () => {
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    await first.goto(site.url, {waitUntil: "load"});
    await firstFrame(first);
    const second = await context.newPage();
    await second.goto(site.url, {waitUntil: "load"});
    await second.waitForFunction(() => !document.getElementById("elsewhere").hidden);
    const texts = await second.$$eval("#elsewhere p", (ps) => ps.map((p) => p.lang));
    assert.deepEqual(texts, ["en", "pt", "es"]);
    await pause(1000);
    assert.equal(await second.evaluate(() => Boolean(Module.calledRun)), false, "it does not play");
    await first.close();
    await firstFrame(second);
    assert.equal(await second.$eval("#elsewhere", (e) => e.hidden), true);
    await context.close();
  });

  test("on a desktop window in portrait the notice speaks of the screen", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 600, height: 900, deviceScaleFactor: 1});
    await page.goto(site.url, {waitUntil: "load"});
    const shown = await page.$$eval("#turn p", (ps) => ps.filter((p) => p.offsetParent !== null)
                                                        .map((p) => p.lang + ": " + p.textContent));
    assert.deepEqual(shown, ["en: Make the screen wider than it is tall to play",
                             "pt: Deixe a tela mais larga do que alta para jogar",
                             "es: Deja la pantalla más ancha que alta para jugar"]);
    await context.close();
  });

  test("the game speaks the page's language; with storage off or full a notice says progress is not kept",
       {timeout: 60000}, async () => {
    for (const [language, broken, expected, play] of [
             ["pt-BR", "getItem", /^O seu progresso não pode ser guardado/, "JOGAR"],
             ["es-ES", "setItem", /^Tu progreso no se puede guardar/, "JUGAR"]]) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(phone);
      await page.evaluateOnNewDocument((language, broken) => {
        Object.defineProperty(navigator, "languages", {get: () => [language]});
        Storage.prototype[broken] = () => {
          throw new DOMException("no room", "QuotaExceededError");
        };
      }, language, broken);
      await page.goto(site.url, {waitUntil: "load"});
      await firstFrame(page);
      // The game itself speaks the page's language, not only the notice.
      assert.equal((await tableState(page)).playLabel, play);
      if (broken === "setItem") {
        // The first save comes with the first hand.
        await tapDrawnPlay(page, menuRegion);
        await until(page, (s) => s.screen === "table" && s.buttons[tablePlay].live);
        await pause(300);
        await tapDrawnPlay(page, panelRegion);
      }
      await page.waitForFunction(() => !document.getElementById("storage").hidden, {timeout: 10000});
      assert.match(await page.$eval("#storage", (e) => e.textContent), expected);
      await context.close();
    }
  });

  test("after one load it plays with the network off, and a new build replaces the cache",
       {timeout: 90000}, async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "bc-site-"));
    let server = null;
    try {
      fs.cpSync(siteFolder, copy, {recursive: true});
      server = await serve(copy);
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(phone);
      await page.goto(server.url, {waitUntil: "load"});
      await firstFrame(page);
      await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null,
                                 {timeout: 20000});
      const port = server.port;
      server.server.close();
      server = null;
      await pause(300);
      await page.reload({waitUntil: "load"});
      await firstFrame(page);
      await tapDrawnPlay(page, menuRegion);
      await until(page, (s) => s.screen === "table" && s.buttons[tablePlay].live);
      await pause(300);
      await tapDrawnPlay(page, panelRegion);
      await until(page, (s) => s.dropping, 5000, "a drop offline");
      // A new build of the page on the same address: its worker fills a new cache, and the old
      // one goes.
      const before = await page.evaluate(() => caches.keys());
      fs.appendFileSync(path.join(copy, "index.html"), "<!-- a new build -->\n");
      const files = ["index.html", "turn-phone.svg", "manifest.webmanifest", "DejaVuSans.woff2",
                     "DejaVuSans-Bold.woff2", "bingo-cascade.js", "bingo-cascade.wasm",
                     "bingo-cascade.data"];
      const here = path.dirname(fileURLToPath(import.meta.url));
      execFileSync("python3", [path.join(here, "../pack-site.py"), copy,
                               path.join(here, "../service-worker.js"), ...files]);
      server = await serve(copy, port);
      await page.reload({waitUntil: "load"});
      await page.waitForFunction(async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old;
      }, {timeout: 20000}, before[0]);
      const cached = await page.evaluate(async () => (await (await caches.match("index.html")).text()));
      assert.match(cached, /a new build/);
      await context.close();
    } finally {
      server?.server.close();
      fs.rmSync(copy, {recursive: true, force: true});
    }
  });
});
