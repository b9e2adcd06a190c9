// Draws the home-screen icons from the game's own art: the yellow big ball on the table's felt,
// at 192 and 512 pixels, into web/icons/ (run by hand after the art changes; the PNGs are kept).
//   node make-icons.mjs
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {launch} from "./tests/page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const ball = fs.readFileSync(path.join(here, "../assets/sprites/big01.svg"), "utf8");
const browser = await launch();
try {
  const page = await browser.newPage();
  for (const size of [192, 512]) {
    const png = await page.evaluate(async (svg, px) => {
      const image = new Image();
      image.src = "data:image/svg+xml;base64," + btoa(svg);
      await image.decode();
      const c = document.createElement("canvas");
      c.width = c.height = px;
      const g = c.getContext("2d");
      // The felt fills the square (a maskable icon is cut to a circle of 80 % by some phones).
      const felt = g.createRadialGradient(px / 2, px / 2, 0, px / 2, px / 2, px * 0.71);
      felt.addColorStop(0, "#5c1426");
      felt.addColorStop(1, "#3a0d1a");
      g.fillStyle = felt;
      g.fillRect(0, 0, px, px);
      const side = px * 0.62;
      g.drawImage(image, (px - side) / 2, (px - side) / 2, side, side);
      return c.toDataURL("image/png").split(",")[1];
    }, ball, size);
    fs.writeFileSync(path.join(here, `icons/icon-${size}.png`), Buffer.from(png, "base64"));
  }
} finally {
  await browser.close();
}
