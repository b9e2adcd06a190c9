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
  // By index: the picture's bytes, and its image once the browser was asked to decode it. A
  // picture is decoded when it is first drawn, so that the first frame waits only for its own.
  const pictures = [];  // {bytes, svg, image, state}
  const IDLE = 0, DECODING = 1, READY = 2, FAILED = 3;
  let failed = 0;
  const asked = new Set();  // the pictures the frames before the first complete one asked for
  let firstFrameDone = false;
  let touchCancelable = true;
  let touchReachPx = -1;  // worked out again when the window changes
  window.addEventListener("resize", () => { touchReachPx = -1; });

  function makeCanvas(w, h) {
    if (typeof OffscreenCanvas !== "undefined") return new OffscreenCanvas(w, h);
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
  }
  // A finished bitmap is kept as an ImageBitmap where the browser has them: drawing one takes no
  // snapshot of a canvas at every draw.
  function keep(bitmap) {
    if (bitmap.transferToImageBitmap) bitmap = bitmap.transferToImageBitmap();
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
  function decode(index) {
    const entry = pictures[index];
    if (entry.state !== IDLE) return;
    entry.state = DECODING;
    const url = URL.createObjectURL(new Blob([entry.bytes], {type: entry.svg ? "image/svg+xml" : "image/png"}));
    const image = new Image();
    const settle = (state) => {
      entry.state = state;
      entry.bytes = null;
      URL.revokeObjectURL(url);
    };
    image.onload = () => settle(READY);
    image.onerror = () => {
      settle(FAILED);
      failed++;
      console.error("resources: the browser cannot draw a picture");
    };
    image.src = url;
    entry.image = image;
  }
  // After the first frame, the pictures no frame has drawn yet are decoded a few at a time while
  // the page has nothing else to do, so that a later screen rarely waits for one.
  const waiting = [];
  let warming = false;
  function warmUp(index) {
    waiting.push(index);
    if (warming) return;
    warming = true;
    const idle = window.requestIdleCallback || ((f) => setTimeout(f, 50));
    const step = () => {
      for (let n = 0; n < 4 && waiting.length > 0;) {
        const i = waiting.shift();
        if (pictures[i].state === IDLE) {
          decode(i);
          n++;
        }
      }
      if (waiting.length > 0) idle(step);
      else warming = false;
    };
    idle(step);
  }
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
      // Desynchronized: the browser shows the canvas without copying all of it at every frame,
      // which on a phone's CPU cost more than the game's own drawing.
      ctx = canvas.getContext("2d", {alpha: false, desynchronized: true});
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
    // The language the game speaks: the first of the browser's languages with a code.
    language() {
      const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                       : [navigator.language || ""];
      for (const tag of list) {
        const m = /^([A-Za-z]{2,3})(?:[-_]|$)/.exec(String(tag));
        if (m) return m[1].toLowerCase();
      }
      return "";
    },
    // Hidden, or in portrait: no frame of the game runs.
    paused() {
      return document.hidden || (window.matchMedia !== undefined &&
                                 window.matchMedia("(orientation: portrait)").matches);
    },
    // The share of the pictures the first frame asked for that are there, 0 before it asked.
    firstFramePictures() {
      if (firstFrameDone) return 1;
      if (asked.size === 0) return 0;
      let there = 0;
      for (const i of asked) there += pictures[i].state >= READY ? 1 : 0;
      return there / asked.size;
    },
    picturesFailed() {
      return failed;
    },
    touchReach() {
      if (touchReachPx < 0) {
        const coarse = window.matchMedia !== undefined && matchMedia("(any-pointer: coarse)").matches;
        touchReachPx = coarse ? 44 * (window.devicePixelRatio || 1) : 0;
      }
      return touchReachPx;
    },
    // Whether the touch event being handled may be cancelled (one that scrolls may not).
    touchCancelable() {
      return touchCancelable;
    },
    setTouchCancelable(cancelable) {
      touchCancelable = cancelable;
    },
    // Storage is off or full: a small notice, in the game's language, that the progress is lost
    // with the page.
    storageNotice() {
      const notice = document.getElementById("storage");
      if (!notice || !notice.hidden) return;
      const texts = {
        en: "Your progress cannot be kept on this browser: its storage is full or turned off.",
        pt: "O seu progresso não pode ser guardado neste navegador: o armazenamento está cheio ou desativado.",
        es: "Tu progreso no se puede guardar en este navegador: el almacenamiento está lleno o desactivado.",
      };
      const code = this.language();
      notice.lang = texts[code] ? code : "en";
      notice.textContent = texts[notice.lang];
      notice.hidden = false;
    },
    onFirstFrame: null,  // set by the page

    // ---- drawing
    // A frame's draws (15 doubles each: kind, bitmap, x, y, w, h, rotation, turn centre x and y,
    // alpha, rgba, and the box of pixels it may touch) carried out within each of the places
    // given (4 ints each: x0, y0, x1, y1); the rest of the canvas keeps the last frame's pixels.
    drawOps(ops, count, boxes, boxCount) {
      const f = HEAPF64, first = ops >> 3;
      for (let b = 0; b < boxCount; b++) {
        const at = (boxes >> 2) + 4 * b;
        const x0 = HEAP32[at], y0 = HEAP32[at + 1], x1 = HEAP32[at + 2], y1 = HEAP32[at + 3];
        const whole = x0 <= 0 && y0 <= 0 && x1 >= canvas.width && y1 >= canvas.height;
        if (!whole) {
          ctx.save();
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.beginPath();
          ctx.rect(x0, y0, x1 - x0, y1 - y0);
          ctx.clip();
        }
        for (let i = 0; i < count; i++) {
          const o = first + 15 * i;
          if (f[o + 11] >= x1 || f[o + 13] <= x0 || f[o + 12] >= y1 || f[o + 14] <= y0) continue;
          if (f[o] === 0)
            this.fillRect(f[o + 2], f[o + 3], f[o + 4], f[o + 5], f[o + 6], f[o + 10] >>> 0);
          else
            this.drawBitmap(f[o + 1], f[o + 2], f[o + 3], f[o + 4], f[o + 5], f[o + 6], f[o + 7],
                            f[o + 8], f[o + 9]);
        }
        if (!whole) ctx.restore();
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
    },
    // The end of a frame; complete when no picture it draws was still being decoded.
    present(frame, complete) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      if (!firstFrameDone && complete) {
        firstFrameDone = true;
        if (performance.mark) performance.mark("bc-first-frame");
        if (this.onFirstFrame) this.onFirstFrame(frame);
        pictures.forEach((p, i) => warmUp(i));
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
      const turned = place(rotation, cx, cy);
      ctx.globalAlpha = alpha;
      if (turned) ctx.drawImage(bitmap, x - cx, y - cy, w, h);
      else ctx.drawImage(bitmap, x, y, w, h);
    },
    freeBitmap(id) {
      if (id < 0 || !bitmaps[id]) return;
      if (bitmaps[id].close) bitmaps[id].close();
      bitmaps[id] = null;
      freeIds.push(id);
    },

    // ---- sprites: the browser decodes the picture once and draws it at each size it is shown at
    addPicture(bytes, svg) {
      pictures.push({bytes: bytes, svg: svg, image: null, state: IDLE});
      if (firstFrameDone) warmUp(pictures.length - 1);
      return pictures.length - 1;
    },
    // -1 while the picture is still being decoded, -2 when it cannot be drawn.
    spriteBitmap(index, w, h, rgb) {
      const entry = pictures[index];
      if (!entry || entry.state === FAILED) return -2;
      if (entry.state !== READY) {
        if (!firstFrameDone) asked.add(index);
        decode(index);
        return -1;
      }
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
      HEAP32[(box >> 2) + 4] = c.width;
      HEAP32[(box >> 2) + 5] = c.height;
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
// is hidden. A page that is hidden (another app or tab in front), frozen or closed settles the
// hand in play as a quit does: a phone may kill a background tab without another word.
(function () {
  const unlock = () => BcHost.unlockAudio();
  for (const type of ["touchend", "mousedown", "keydown", "pointerup"])
    window.addEventListener(type, unlock, {capture: true, passive: true});
  // Seen before the canvas's own handlers, which may cancel only what is cancelable.
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    window.addEventListener(type, (e) => BcHost.setTouchCancelable(e.cancelable),
                            {capture: true, passive: true});
  // The game leaves the page's frames while its screen stands still: anything the player does,
  // or a change of the page, brings it back at once.
  const wake = () => {
    if (Module["calledRun"] && Module["_WebWake"]) Module["_WebWake"]();
  };
  for (const type of ["touchstart", "mousedown", "mousemove", "keydown", "wheel", "resize"])
    window.addEventListener(type, wake, {capture: true, passive: true});
  document.addEventListener("visibilitychange", wake);
  const settle = () => {
    if (Module["calledRun"] && Module["_WebPageHidden"]) Module["_WebPageHidden"]();
  };
  document.addEventListener("visibilitychange", () => {
    BcHost.pageShown(!document.hidden);
    if (document.hidden) settle();
  });
  document.addEventListener("freeze", settle);
  window.addEventListener("pagehide", settle);
})();

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  BcHost.attach(Module["canvas"]);
  // One tab plays the game at a time, as both would write the same save: a second one says so
  // and waits for the lock, which the first lets go of when it closes.
  if (navigator.locks) {
    addRunDependency("the game's lock");
    const start = () => {
      const notice = document.getElementById("elsewhere");
      if (notice) notice.hidden = true;
      removeRunDependency("the game's lock");
      return new Promise(() => {});  // held for as long as the page lives
    };
    navigator.locks.request("bingo-cascade", {ifAvailable: true}, (lock) => {
      if (lock) return start();
      const notice = document.getElementById("elsewhere");
      if (notice) notice.hidden = false;
      navigator.locks.request("bingo-cascade", start);
      return undefined;
    });
  }
  // The web fonts must be there before the first text is measured.
  // (No destructuring here: the build's JavaScript optimiser of this emscripten mangles it.)
  [{file: "DejaVuSans.woff2", weight: "normal"}, {file: "DejaVuSans-Bold.woff2", weight: "bold"}]
      .forEach(function (f) {
        addRunDependency("font " + f.file);
        new FontFace("DejaVu Sans", "url(" + f.file + ")", {weight: f.weight}).load().then((face) => {
          document.fonts.add(face);
          removeRunDependency("font " + f.file);
        }, () => {
          console.error("text: the web font " + f.file + " cannot be loaded, the browser's own is used");
          removeRunDependency("font " + f.file);
        });
      });
});
