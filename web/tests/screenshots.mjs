// Screenshots of the page for a look by eye, on a phone (915 x 412 at 2.6) and a laptop
// (1280 x 800): the menu, a drop, the extra-ball offer and a bonus game.
//   node tests/screenshots.mjs OUTDIR [SEED]      (after make web; seed 4 reaches a bonus game
//                                                 in its first hands)
import fs from "node:fs";
import path from "node:path";
import {firstFrame, launch, menuPlay, phone, playUntil, serve, tablePlay, tapButton,
        until} from "./page.mjs";

const out = process.argv[2] || "screenshots";
const seed = process.argv[3] || "4";
fs.mkdirSync(out, {recursive: true});
const laptop = {width: 1280, height: 800, deviceScaleFactor: 1};
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

const site = await serve();
const browser = await launch();
try {
  // The same session at each size, each in a context of its own (fresh storage): the same seed
  // and the same taps give the same hands.
  for (const [size, viewport] of [["915x412", phone], ["1280x800", laptop]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(site.url + "?seed=" + seed, {waitUntil: "load"});
    await firstFrame(page);
    const shoot = async (name) => {
      const file = path.join(out, `${name}-${size}.png`);
      await page.screenshot({path: file});
      console.log(file);
    };
    await pause(500);
    await shoot("menu");
    await tapButton(page, menuPlay);
    await until(page, (s) => s.screen === "table" && s.buttons[tablePlay].live);
    await tapButton(page, tablePlay);
    await until(page, (s) => s.dropping);
    await pause(2500);
    await shoot("drop");
    await playUntil(page, (s) => s.extra && !s.dropping && !s.bonus);
    await pause(800);
    await shoot("extra-offer");
    await playUntil(page, (s) => s.bonus, {turbo: true, buy: true, timeout: 600000});
    await pause(1500);
    await shoot("bonus");
    await context.close();
  }
} finally {
  await browser.close();
  site.server.close();
}
