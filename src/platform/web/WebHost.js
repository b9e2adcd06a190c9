// The page's half of the web backend, linked before the program (--pre-js): the canvas and its
// bitmaps, the sprites' pictures, text in the web font, Web Audio, and the page's own events
// (hidden, closed). The C++ half calls BcHost through its EM_JS functions; the page (index.html)
// reads the loading progress and the first frame from it.
var BcHost = (function () {
  "use strict";
  const fontFamily = '"DejaVu Sans"';
  const ascent = 1901 / 2048;  // of the font size, as WebText.h
  const lineSkip = 2384 / 2048;

  let canvas = null;
  let ctx = null;
  let measure = null;  // a small context for measuring text
  const bitmaps = [];  // canvases by id
  const freeIds = [];
  const pictures = [];  // {image, ready, failed} by index
  let pending = 0;
  let firstFrameDone = false;

  function makeCanvas(w, h) {
    if (typeof OffscreenCanvas !== "undefined") return new OffscreenCanvas(w, h);
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
  }
  function keep(bitmap) {
    const id = freeIds.length ? freeIds.pop() : bitmaps.length;
    bitmaps[id] = bitmap;
    return id;
  }
  function css(rgba) {
    return "rgba(" + (rgba >>> 24) + "," + ((rgba >>> 16) & 255) + "," + ((rgba >>> 8) & 255) +
           "," + (rgba & 255) / 255 + ")";
  }
  function hex(rgb) {
    return "#" + (rgb & 0xffffff).toString(16).padStart(6, "0");
  }
  function font(px, bold) {
    return (bold ? "bold " : "") + px + "px " + fontFamily;
  }
  function place(rotation, cx, cy) {
    if (rotation === 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      return false;
    }
    const r = rotation * Math.PI / 180, c = Math.cos(r), s = Math.sin(r);
    ctx.setTransform(c, s, -s, c, cx, cy);
    return true;
  }
  // Lines of a text: its own line breaks, then words wrapped at wrapWidth pixels when above 0.
  function layout(g, text, wrapWidth) {
    const lines = [];
    for (const part of text.split("\n")) {
      if (wrapWidth <= 0) {
        lines.push(part);
        continue;
      }
      let line = "";
      for (const word of part.split(" ")) {
        const tried = line === "" ? word : line + " " + word;
        if (line !== "" && g.measureText(tried).width > wrapWidth) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  return {
    // A copy of text in the program's memory, which the C++ side frees.
    newString(text) {
      const size = lengthBytesUTF8(text) + 1;
      const at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    },

    // ---- the page
    attach(element) {
      canvas = element;
      ctx = canvas.getContext("2d", {alpha: false});
      measure = makeCanvas(8, 8).getContext("2d");
    },
    fit() {
      const ratio = window.devicePixelRatio || 1;
      const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
      const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      return [w, h];
    },
    picturesPending() {
      return pending;
    },
    picturesLoaded() {
      return pictures.length - pending;
    },
    picturesCount() {
      return pictures.length;
    },
    onFirstFrame: null,  // set by the page

    // ---- drawing
    beginFrame() {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
    },
    clear() {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = "#000";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
    },
    present(frame) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      if (!firstFrameDone) {
        firstFrameDone = true;
        if (performance.mark) performance.mark("bc-first-frame");
        if (this.onFirstFrame) this.onFirstFrame(frame);
      }
    },
    fillRect(x, y, w, h, rotation, rgba) {
      const turned = place(rotation, x + w / 2, y + h / 2);
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(rgba);
      if (turned) ctx.fillRect(-w / 2, -h / 2, w, h);
      else ctx.fillRect(x, y, w, h);
    },
    drawBitmap(id, x, y, w, h, rotation, cx, cy, alpha) {
      const bitmap = bitmaps[id];
      if (!bitmap) return;
      if (w < 0) {
        w = bitmap.width;
        h = bitmap.height;
      }
      const turned = place(rotation, cx, cy);
      ctx.globalAlpha = alpha;
      if (turned) ctx.drawImage(bitmap, x - cx, y - cy, w, h);
      else ctx.drawImage(bitmap, x, y, w, h);
    },
    freeBitmap(id) {
      if (id < 0 || !bitmaps[id]) return;
      bitmaps[id] = null;
      freeIds.push(id);
    },

    // ---- sprites: the browser decodes the picture once and draws it at each size it is shown at
    addPicture(bytes, svg) {
      const image = new Image();
      const entry = {image: image, ready: false, failed: false};
      const url = URL.createObjectURL(new Blob([bytes], {type: svg ? "image/svg+xml" : "image/png"}));
      pending++;
      image.onload = () => {
        entry.ready = true;
        pending--;
        URL.revokeObjectURL(url);
      };
      image.onerror = () => {
        entry.failed = true;
        pending--;
        URL.revokeObjectURL(url);
        console.log("resources: the browser cannot draw a picture");
      };
      image.src = url;
      pictures.push(entry);
      return pictures.length - 1;
    },
    // -1 while the picture is still being decoded, -2 when it cannot be drawn.
    spriteBitmap(index, w, h, rgb) {
      const entry = pictures[index];
      if (!entry || entry.failed) return -2;
      if (!entry.ready) return -1;
      const c = makeCanvas(w, h);
      const g = c.getContext("2d");
      g.drawImage(entry.image, 0, 0, w, h);
      if (rgb !== 0xffffff) {
        // Tinted as the desktop tints a texture: the colour multiplies the picture, whose own
        // alpha is then put back.
        g.globalCompositeOperation = "multiply";
        g.fillStyle = hex(rgb);
        g.fillRect(0, 0, w, h);
        g.globalCompositeOperation = "destination-in";
        g.drawImage(entry.image, 0, 0, w, h);
      }
      return keep(c);
    },

    // ---- text
    measureText(text, px, bold) {
      measure.font = font(px, bold);
      let widest = 0;
      for (const line of text.split("\n")) widest = Math.max(widest, measure.measureText(line).width);
      return widest;
    },
    // The text's bitmap with its outline and shadow; box receives the text's own width and
    // height and where it starts in the bitmap.
    textBitmap(text, px, bold, outlinePx, wrapWidth, lineAlign, stretchX, fill, outline, shadow, sx, sy,
               box) {
      measure.font = font(px, bold);
      const lines = layout(measure, text, wrapWidth);
      const widths = lines.map((l) => measure.measureText(l).width);
      const inner = Math.max(1, Math.ceil(Math.max.apply(null, widths)));
      const skip = Math.ceil(lineSkip * px);
      const textW = Math.max(1, Math.ceil(inner * stretchX));
      const textH = skip * lines.length;
      const outlined = outlinePx > 0 && (outline & 255) !== 0;
      const shadowed = (shadow & 255) !== 0;
      const o = outlined ? outlinePx : 0;
      const left = Math.max(o, shadowed ? -sx : 0), top = Math.max(o, shadowed ? -sy : 0);
      const right = Math.max(o, shadowed ? sx : 0), bottom = Math.max(o, shadowed ? sy : 0);
      const c = makeCanvas(textW + left + right, textH + top + bottom);
      const g = c.getContext("2d");
      g.font = font(px, bold);
      g.textBaseline = "alphabetic";
      g.lineJoin = "round";
      const base = Math.round(ascent * px);
      function pass(dx, dy, draw) {
        lines.forEach((line, i) => {
          const lx = lineAlign < 0 ? 0 : lineAlign > 0 ? inner - widths[i] : (inner - widths[i]) / 2;
          g.setTransform(stretchX, 0, 0, 1, left + dx, top + dy);
          draw(line, lx, i * skip + base);
        });
      }
      if (shadowed) {
        g.fillStyle = css(shadow);
        pass(sx, sy, (l, x, y) => g.fillText(l, x, y));
      }
      if (outlined) {
        g.strokeStyle = css(outline);
        g.lineWidth = 2 * outlinePx;
        pass(0, 0, (l, x, y) => g.strokeText(l, x, y));
      }
      g.fillStyle = css(fill);
      pass(0, 0, (l, x, y) => g.fillText(l, x, y));
      HEAP32[box >> 2] = textW;
      HEAP32[(box >> 2) + 1] = textH;
      HEAP32[(box >> 2) + 2] = left;
      HEAP32[(box >> 2) + 3] = top;
      return keep(c);
    },

    // ---- sound: Web Audio, started by the player's first touch, click or key
    audio: {
      context: null,
      clips: new Map(),  // name -> {channels: [Float32Array], rate, buffer}
      playing: new Set(),
      loop: null,
      loopName: "",
      unlocked: false,
    },
    registerClip(name, samples, channels, rate) {
      const frames = Math.floor(samples.length / channels);
      const data = [];
      for (let ch = 0; ch < channels; ch++) {
        const out = new Float32Array(frames);
        for (let i = 0; i < frames; i++) out[i] = samples[i * channels + ch] / 32768;
        data.push(out);
      }
      this.audio.clips.set(name, {channels: data, rate: rate, frames: frames, buffer: null});
    },
    buffer(clip) {
      const a = this.audio;
      if (!clip.buffer && clip.frames > 0) {
        clip.buffer = a.context.createBuffer(clip.channels.length, clip.frames, clip.rate);
        clip.channels.forEach((d, ch) => clip.buffer.copyToChannel(d, ch));
      }
      return clip.buffer;
    },
    source(name, loop) {
      const a = this.audio;
      const clip = a.clips.get(name);
      if (!a.context || !clip || !this.buffer(clip)) return null;
      const s = a.context.createBufferSource();
      s.buffer = clip.buffer;
      s.loop = loop;
      s.connect(a.context.destination);
      s.start();
      return s;
    },
    playClip(name, loop) {
      const a = this.audio;
      if (loop) {
        if (a.loop) a.loop.stop();
        a.loop = null;
        a.loopName = name;
        if (name !== "") a.loop = this.source(name, true);
        return;
      }
      // Before the first touch there is no context: a one-shot is simply not heard.
      const s = this.source(name, false);
      if (!s) return;
      s.clipName = name;
      a.playing.add(s);
      s.onended = () => a.playing.delete(s);
    },
    stopClip(name) {
      const a = this.audio;
      for (const s of a.playing) {
        if (s.clipName !== name) continue;
        s.stop();
        a.playing.delete(s);
      }
    },
    stopClips() {
      const a = this.audio;
      for (const s of a.playing) s.stop();
      a.playing.clear();
      if (a.loop) a.loop.stop();
      a.loop = null;
      a.loopName = "";
    },
    unlockAudio() {
      const a = this.audio;
      if (a.unlocked) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      a.unlocked = true;
      a.context = new Context();
      a.context.resume().catch(() => {});
      // A loop asked for before the first touch starts now.
      if (a.loopName !== "") a.loop = this.source(a.loopName, true);
    },
    pageShown(visible) {
      const c = this.audio.context;
      if (!c) return;
      (visible ? c.resume() : c.suspend()).catch(() => {});
    },
  };
})();

// The page's own events: sound starts with the first touch, click or key; stops while the page
// is hidden; a page that is closed or left settles the hand in play as a quit does.
(function () {
  const unlock = () => BcHost.unlockAudio();
  for (const type of ["touchend", "mousedown", "keydown", "pointerup"])
    window.addEventListener(type, unlock, {capture: true, passive: true});
  document.addEventListener("visibilitychange", () => BcHost.pageShown(!document.hidden));
  window.addEventListener("pagehide", () => {
    if (Module["calledRun"] && Module["_WebPageHidden"]) Module["_WebPageHidden"]();
  });
})();

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  BcHost.attach(Module["canvas"]);
  // The web fonts must be there before the first text is measured.
  // (No destructuring here: the build's JavaScript optimiser of this emscripten mangles it.)
  [{file: "DejaVuSans.ttf", weight: "normal"}, {file: "DejaVuSans-Bold.ttf", weight: "bold"}]
      .forEach(function (f) {
        addRunDependency("font " + f.file);
        new FontFace("DejaVu Sans", "url(" + f.file + ")", {weight: f.weight}).load().then((face) => {
          document.fonts.add(face);
          removeRunDependency("font " + f.file);
        }, () => {
          console.log("text: the web font " + f.file + " cannot be loaded, the browser's own is used");
          removeRunDependency("font " + f.file);
        });
      });
});
