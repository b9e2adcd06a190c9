// The game in a real browser: Debian's chromium on a phone's screen (915 x 412 at a device scale
// of 2.6, touch), the page served from build/web on a loopback port.
import assert from "node:assert/strict";
import {after, before, describe, test} from "node:test";
import {ballPixels, firstFrame, launch, menuPlay, phone, playUntil, serve,
        tableState, tablePlay, tapButton, until} from "./page.mjs";

// The time budgets hold on a quiet machine; a shared CI machine may set BC_TIMING_SLACK (say 3)
// so that a busy moment does not fail the run, while the figures are still printed.
const timingSlack = Number(process.env.BC_TIMING_SLACK ?? 1);

describe("the page on a phone", () => {
  let site, browser, page;
  const problems = [];  // console errors and uncaught exceptions, from every test

  before(async () => {
    site = await serve();
    browser = await launch();
    page = await browser.newPage();
    page.on("console", (m) => {
      if (m.type() === "error") problems.push("console: " + m.text());
    });
    page.on("pageerror", (e) => problems.push("page: " + e.message));
    await page.setViewport(phone);
  });

  after(async () => {
    await browser?.close();
    site?.server.close();
  });

  test("loads and draws its first frame within 2 s of navigation", async () => {
    await page.goto(site.url + "?seed=7", {waitUntil: "load"});
    const ms = await firstFrame(page);
    console.log(`first frame ${ms.toFixed(0)} ms after navigation`);
    assert.ok(ms < 2000 * timingSlack, `first frame after ${ms} ms`);
    assert.equal(await page.$eval("#loading", (e) => e.hidden), true, "the loading bar is gone");
    const size = await page.$eval("#canvas", (c) => [c.width, c.height]);
    assert.deepEqual(size, [Math.round(915 * 2.6), Math.round(412 * 2.6)]);
    // Nothing scrolls: the page is exactly the screen.
    const scroll = await page.evaluate(() => [document.documentElement.scrollWidth,
                                               document.documentElement.scrollHeight]);
    assert.deepEqual(scroll, [915, 412]);
  });

  test("a tap on PLAY starts a hand and the balls roll down", async () => {
    assert.equal((await tableState(page)).screen, "menu");
    await tapButton(page, menuPlay);
    const before = await until(page, (s) => s.screen === "table" && s.buttons[tablePlay].live,
                               5000, "the table");
    assert.equal(before.ballCount, 0);
    // The ball holder stands at the right edge of the table.
    const idle = await ballPixels(page, 0.8, 1);
    await tapButton(page, tablePlay);
    const playing = await until(page, (s) => s.dropping, 5000, "the drop");
    assert.equal(playing.ballCount, 33);
    assert.ok(playing.credit < before.credit, "the hand was paid for");
    await new Promise((r) => setTimeout(r, 1500));
    const rolling = await ballPixels(page, 0.8, 1);
    assert.ok(rolling > idle + 2000, `ball pixels ${idle} before, ${rolling} during the drop`);
  });

  test("a drop frame takes under 8 ms of script time", async () => {
    await page.tracing.start({categories: ["devtools.timeline"]});
    await new Promise((r) => setTimeout(r, 2000));
    const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
    const frames = trace.traceEvents.filter((e) => e.name === "FireAnimationFrame" && e.dur)
                       .map((e) => e.dur / 1000).sort((a, b) => a - b);
    assert.ok(frames.length > 30, `${frames.length} frames in 2 s`);
    const median = frames[Math.floor(frames.length / 2)];
    const p95 = frames[Math.floor(frames.length * 0.95)];
    console.log(`drop frames: ${frames.length}, script time median ${median.toFixed(2)} ms, ` +
                `95th percentile ${p95.toFixed(2)} ms, longest ${frames.at(-1).toFixed(2)} ms`);
    assert.ok(p95 < 8 * timingSlack, `95th percentile of the drop frames ${p95} ms`);
  });

  test("leaving the page in the extra offer settles the hand; a reload keeps the credit",
       {timeout: 120000}, async () => {
    const offer = await playUntil(page, (s) => s.extra && !s.dropping && !s.bonus, {turbo: true});
    assert.equal(offer.extra, true);
    // What the browser sends when the tab is closed, reloaded or left.
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide")));
    const settled = await tableState(page);
    assert.equal(settled.extra, false, "the extra phase is over");
    const saved = await page.evaluate(() => localStorage.getItem("bingo-cascade"));
    assert.match(saved, new RegExp(`(^|\\n)PCREDIT=${settled.credit}(\\n|$)`));
    await page.reload({waitUntil: "load"});
    await firstFrame(page);
    const again = await until(page, (s) => s.frames > 1, 5000);
    assert.equal(again.credit, settled.credit);
    assert.equal(again.extra, false);
  });

  test("in portrait the page asks for the phone to be turned", async () => {
    const notice = () => page.$eval("#turn", (e) => getComputedStyle(e).display);
    assert.equal(await notice(), "none");
    await page.setViewport({...phone, width: 412, height: 915, isLandscape: false});
    assert.equal(await notice(), "flex");
    const picture = await page.$eval("#turn img", (i) => i.complete && i.naturalWidth > 0);
    assert.ok(picture, "the turn picture is shown");
    const texts = await page.$$eval("#turn p", (ps) => ps.map((p) => p.lang));
    assert.deepEqual(texts, ["en", "pt", "es"]);
    await page.setViewport(phone);
    assert.equal(await notice(), "none");
  });

  test("nothing was written to the console as an error", () => {
    assert.deepEqual(problems, []);
  });
});
