// The thin bridge from canvas_context.cpp to the page's canvas 2D context (Module.canvasContext).
// Colours arrive as 0x00BBGGRR; positions in CSS pixels, which the context's transform scales
// to the backing store.
mergeInto(LibraryManager.library, {
  // Emscripten writes this object out as source: plain objects survive that, a Map does not.
  $kintrelCanvas: {
    styles: {},
    fonts: {},
    // Each text's advance by font, measured once: a board shows the same few texts many times.
    // A long game's clock texts are dropped now and then, so it never grows without bound.
    advances: {},
    advance_count: 0,
    // The lines' shapes, kept from one paint to the next, by the id canvas_context.cpp holds.
    paths: {},
    next_path: 0,
    style: function (color) {
      let s = kintrelCanvas.styles[color];
      if (s === undefined) {
        s = 'rgb(' + (color & 0xff) + ',' + ((color >> 8) & 0xff) + ',' + ((color >> 16) & 0xff) + ')';
        kintrelCanvas.styles[color] = s;
      }
      return s;
    },
    // Size 0 is the stock font: bold, a 16-pixel cell. Other sizes use the default face at the
    // pixel size the C++ side worked out.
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
  // The page measures the stock font before the module has come, so the first board does not.
  $kintrelCanvas__postset: 'Module["prepareCanvas"] = (ctx) => kintrelCanvas.font(ctx, 0);',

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

  // A line's shape kept as a path, so that the next paint fills it in one call; returns its id.
  kintrel_canvas_make_path__deps: ['$kintrelCanvas'],
  kintrel_canvas_make_path: function (rects, count) {
    const path = new Path2D();
    for (let i = 0, p = rects >> 2; i < count; ++i, p += 4)
      path.rect(HEAP32[p], HEAP32[p + 1], HEAP32[p + 2], HEAP32[p + 3]);
    const id = kintrelCanvas.next_path++;
    kintrelCanvas.paths[id] = path;
    return id;
  },

  kintrel_canvas_fill_path__deps: ['$kintrelCanvas'],
  // Whole-pixel moves under the page's scale: the path lands on the same device pixels as one
  // made where it lies.
  kintrel_canvas_fill_path: function (id, color, dx, dy) {
    const ctx = Module['canvasContext'];
    ctx.fillStyle = kintrelCanvas.style(color);
    const at = ctx.getTransform();
    ctx.translate(dx, dy);
    ctx.fill(kintrelCanvas.paths[id]);
    ctx.setTransform(at);
  },

  kintrel_canvas_drop_path__deps: ['$kintrelCanvas'],
  kintrel_canvas_drop_path: function (id) {
    delete kintrelCanvas.paths[id];
  },

  // The advance of the text, rounded up to whole pixels, and the height of its font.
  kintrel_canvas_measure__deps: ['$kintrelCanvas'],
  kintrel_canvas_measure: function (text, length, pixels, extent) {
    const ctx = Module['canvasContext'];
    const f = kintrelCanvas.font(ctx, pixels);
    const string = UTF8ToString(text, length);
    const key = pixels + ' ' + string;
    let advance = kintrelCanvas.advances[key];
    if (advance === undefined) {
      if (kintrelCanvas.advance_count++ === 256) {
        kintrelCanvas.advances = {};
        kintrelCanvas.advance_count = 1;
      }
      ctx.font = f.css;
      advance = Math.ceil(ctx.measureText(string).width);
      kintrelCanvas.advances[key] = advance;
    }
    HEAP32[extent >> 2] = advance;
    HEAP32[(extent >> 2) + 1] = f.height;
  },

  // The glyphs with the top-left corner of their cell at (x, y); the cell is already filled.
  kintrel_canvas_glyphs__deps: ['$kintrelCanvas'],
  kintrel_canvas_glyphs: function (x, y, text, length, pixels, color) {
    const ctx = Module['canvasContext'];
    const f = kintrelCanvas.font(ctx, pixels);
    ctx.font = f.css;
    ctx.fillStyle = kintrelCanvas.style(color);
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(UTF8ToString(text, length), x, y + f.ascent);
  },
});
