// The thin bridge from canvas_context.cpp to the page's canvas 2D context (Module.canvasContext).
// Colours arrive as 0x00BBGGRR; positions in CSS pixels, which the context's transform scales
// to the backing store.
mergeInto(LibraryManager.library, {
  // Emscripten writes this object out as source: plain objects survive that, a Map does not.
  $kintrelCanvas: {
    styles: {},
    fonts: {},
    patterns: {},
    style: function (color) {
      let s = kintrelCanvas.styles[color];
      if (s === undefined) {
        s = 'rgb(' + (color & 0xff) + ',' + ((color >> 8) & 0xff) + ',' + ((color >> 16) & 0xff) + ')';
        kintrelCanvas.styles[color] = s;
      }
      return s;
    },
    // A 1 x 6 (or 6 x 1) pattern: 3 pixels of the pen, 3 of the background.
    dots: function (ctx, color, background, vertical) {
      const key = color + ':' + background + ':' + vertical;
      let d = kintrelCanvas.patterns[key];
      if (d === undefined) {
        const cell = document.createElement('canvas');
        cell.width = vertical ? 1 : 6;
        cell.height = vertical ? 6 : 1;
        const c = cell.getContext('2d');
        c.fillStyle = kintrelCanvas.style(background);
        c.fillRect(0, 0, cell.width, cell.height);
        c.fillStyle = kintrelCanvas.style(color);
        c.fillRect(0, 0, vertical ? 1 : 3, vertical ? 3 : 1);
        d = { pattern: ctx.createPattern(cell, 'repeat') };
        kintrelCanvas.patterns[key] = d;
      }
      return d;
    },
    // The stock system font stands for GDI's: bold, a 16-pixel cell. Point fonts use the
    // default face at the pixel size GDI gives them.
    font: function (ctx, pixels) {
      let f = kintrelCanvas.fonts[pixels];
      if (f === undefined) {
        const css = pixels === 0 ? 'bold 13px sans-serif' : pixels + 'px sans-serif';
        ctx.font = css;
        const m = ctx.measureText('Hg');
        const ascent = Math.ceil(m.fontBoundingBoxAscent);
        f = { css: css, ascent: ascent, height: ascent + Math.ceil(m.fontBoundingBoxDescent) };
        kintrelCanvas.fonts[pixels] = f;
      }
      return f;
    },
  },

  kintrel_canvas_fill_rect__deps: ['$kintrelCanvas'],
  kintrel_canvas_fill_rect: function (x, y, w, h, color) {
    const ctx = Module['canvasContext'];
    ctx.fillStyle = kintrelCanvas.style(color);
    ctx.fillRect(x, y, w, h);
  },

  // Odd widths sit on pixel centres, even widths on pixel edges. Width 1 is GDI's cosmetic pen
  // (square ends, the last pixel left out); wider pens have round ends. A dotted pen is
  // 3 pixels on, 3 off, its gaps filled with the background colour as in GDI's opaque mode.
  kintrel_canvas_stroke__deps: ['$kintrelCanvas'],
  kintrel_canvas_stroke: function (segments, count, width, color, dotted, background) {
    const ctx = Module['canvasContext'];
    const odd = width % 2 === 1;
    const cosmetic = width === 1;
    ctx.beginPath();
    for (let i = 0, p = segments >> 2; i < count; ++i, p += 4) {
      let x0 = HEAP32[p], y0 = HEAP32[p + 1], x1 = HEAP32[p + 2], y1 = HEAP32[p + 3];
      if (odd) {
        // A cosmetic line's ends stay on the pixel edges along its length.
        const alongX = cosmetic && y0 === y1, alongY = cosmetic && x0 === x1;
        if (!alongX) { x0 += 0.5; x1 += 0.5; }
        if (!alongY) { y0 += 0.5; y1 += 0.5; }
      }
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
    }
    ctx.lineWidth = width;
    ctx.lineCap = cosmetic ? 'butt' : 'round';
    ctx.lineJoin = 'round';
    if (dotted) {
      ctx.strokeStyle = kintrelCanvas.style(background);
      ctx.stroke();
      ctx.setLineDash([3, 3]);
    }
    ctx.strokeStyle = kintrelCanvas.style(color);
    ctx.stroke();
    if (dotted)
      ctx.setLineDash([]);
  },

  // Dotted runs of a 1-pixel pen, x, y, step x, step y, length each: 3 pixels on, 3 off from
  // the first pixel, the gaps in the background colour. Each run is one fill with a repeating
  // 6-pixel pattern, drawn without smoothing so that it stays whole pixels at any scale.
  kintrel_canvas_dotted_runs__deps: ['$kintrelCanvas'],
  kintrel_canvas_dotted_runs: function (runs, count, color, background) {
    const ctx = Module['canvasContext'];
    const smoothing = ctx.imageSmoothingEnabled;
    ctx.imageSmoothingEnabled = false;
    for (let i = 0, p = runs >> 2; i < count; ++i, p += 5) {
      const x = HEAP32[p], y = HEAP32[p + 1], dx = HEAP32[p + 2], dy = HEAP32[p + 3];
      const length = HEAP32[p + 4];
      const vertical = dx === 0;
      const pattern = kintrelCanvas.dots(ctx, color, background, vertical);
      // The pattern's first dot falls on the run's first pixel, whichever way the run goes:
      // going back, the dot's three pixels end there.
      const back = (vertical ? dy : dx) < 0;
      const shift = back ? -2 : 0;
      const left = vertical || !back ? x : x - length + 1;
      const top = !vertical || !back ? y : y - length + 1;
      pattern.pattern.setTransform(new DOMMatrix().translate(vertical ? x : x + shift,
                                                             vertical ? y + shift : y));
      ctx.fillStyle = pattern.pattern;
      ctx.fillRect(left, top, vertical ? 1 : length, vertical ? length : 1);
    }
    ctx.imageSmoothingEnabled = smoothing;
  },

  // Whole-pixel rectangles, x, y, w, h each, filled as one path: no edge is antialiased.
  kintrel_canvas_fill_rects__deps: ['$kintrelCanvas'],
  kintrel_canvas_fill_rects: function (rects, count, color) {
    const ctx = Module['canvasContext'];
    ctx.beginPath();
    for (let i = 0, p = rects >> 2; i < count; ++i, p += 4)
      ctx.rect(HEAP32[p], HEAP32[p + 1], HEAP32[p + 2], HEAP32[p + 3]);
    ctx.fillStyle = kintrelCanvas.style(color);
    ctx.fill();
  },

  // Opaque text: the cell, advance by the font's height, in the background colour, then the
  // glyphs with their top-left corner at (x, y).
  kintrel_canvas_text__deps: ['$kintrelCanvas'],
  kintrel_canvas_text: function (x, y, text, length, pixels, color, background) {
    const ctx = Module['canvasContext'];
    const f = kintrelCanvas.font(ctx, pixels);
    const s = UTF8ToString(text, length);
    ctx.font = f.css;
    ctx.fillStyle = kintrelCanvas.style(background);
    ctx.fillRect(x, y, Math.ceil(ctx.measureText(s).width), f.height);
    ctx.fillStyle = kintrelCanvas.style(color);
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(s, x, y + f.ascent);
  },
});
