// The thin bridge from canvas_context.cpp to the page's canvas 2D context (Module.canvasContext).
// Colours arrive as 0x00BBGGRR; positions in CSS pixels, which the context's transform scales
// to the backing store.
mergeInto(LibraryManager.library, {
  // Emscripten writes this object out as source: plain objects survive that, a Map does not.
  $kintrelCanvas: {
    styles: {},
    fonts: {},
    style: function (color) {
      let s = kintrelCanvas.styles[color];
      if (s === undefined) {
        s = 'rgb(' + (color & 0xff) + ',' + ((color >> 8) & 0xff) + ',' + ((color >> 16) & 0xff) + ')';
        kintrelCanvas.styles[color] = s;
      }
      return s;
    },
    // The stock system font stands for GDI's: bold, a 16-pixel cell. Point fonts use the
    // default face at the pixel size GDI gives them.
    font: function (ctx, pixels) {
      let f = kintrelCanvas.fonts[pixels];
      if (f === undefined) {
        const spec = pixels === 0 ? 'bold 13px sans-serif' : pixels + 'px sans-serif';
        ctx.font = spec;
        const m = ctx.measureText('Hg');
        const ascent = Math.ceil(m.fontBoundingBoxAscent);
        f = { spec: spec, ascent: ascent, height: ascent + Math.ceil(m.fontBoundingBoxDescent) };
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
    ctx.font = f.spec;
    ctx.fillStyle = kintrelCanvas.style(background);
    ctx.fillRect(x, y, Math.ceil(ctx.measureText(s).width), f.height);
    ctx.fillStyle = kintrelCanvas.style(color);
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(s, x, y + f.ascent);
  },
});
