// The thin bridge from canvas_context.cpp to the page's canvas 2D context (Module.canvasContext).
// Colours arrive as 0x00BBGGRR; glyphs are placed in CSS pixels, which the context's transform
// scales to the backing store, and everything else in the backing store's own pixels.
mergeInto(LibraryManager.library, {
  // Emscripten writes this object out as source: plain objects survive that, a Map does not.
  $kintrelCanvas: {
    styles: {},
    fonts: {},
    // Each text's advance by font, measured once: a board shows the same few texts many times.
    // A long game's clock texts are dropped now and then, so it never grows without bound.
    advances: {},
    advance_count: 0,
    style: function (color) {
      let s = kintrelCanvas.styles[color];
      if (s === undefined) {
        s = 'rgb(' + (color & 0xff) + ',' + ((color >> 8) & 0xff) + ',' + ((color >> 16) & 0xff) + ')';
        kintrelCanvas.styles[color] = s;
      }
      return s;
    },
    // Size 0 is the stock font. Other sizes use the face at the pixel size the C++ side worked
    // out. Both come from the page (gfx/css_font.hpp), through prepareCanvas.
    stock: '',
    face: '',
    font: function (ctx, pixels) {
      let f = kintrelCanvas.fonts[pixels];
      if (f === undefined) {
        const css = pixels === 0 ? kintrelCanvas.stock : pixels + 'px ' + kintrelCanvas.face;
        ctx.font = css;
        const m = ctx.measureText('Hg');
        const ascent = Math.ceil(m.fontBoundingBoxAscent);
        f = { css: css, ascent: ascent, height: ascent + Math.ceil(m.fontBoundingBoxDescent) };
        kintrelCanvas.fonts[pixels] = f;
      }
      return f;
    },
  },
  // The page gives the stock font and the face, and has the stock font and the board's others
  // (their sizes in pixels) made and measured before the module has come, so the first board
  // does not: a font of a new size costs the browser a round trip to its font service.
  $kintrelCanvas__postset:
    'Module["prepareCanvas"] = (ctx, sizes, stock, face) => {' +
    'kintrelCanvas.stock = stock; kintrelCanvas.face = face;' +
    '[0, ...sizes].forEach((pixels) => kintrelCanvas.font(ctx, pixels)); };',

  // The backing store's size, and the scale at which the context draws the page's CSS pixels.
  kintrel_canvas_geometry: function (size, scale) {
    const ctx = Module['canvasContext'];
    const at = ctx.getTransform();
    HEAP32[size >> 2] = ctx.canvas.width;
    HEAP32[(size >> 2) + 1] = ctx.canvas.height;
    HEAPF64[scale >> 3] = at.a;
    HEAPF64[(scale >> 3) + 1] = at.d;
  },

  // The area x, y, w, h of the module's copy of the canvas's pixels, copied to the canvas. The
  // view onto the module's memory is made at each call: the memory's buffer changes as it grows.
  kintrel_canvas_put: function (pixels, width, height, x, y, w, h) {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module['canvasContext'].putImageData(new ImageData(data, width, height), 0, 0, x, y, w, h);
  },

  // Boxes in device pixels, x, y, w, h each, filled as one path: no edge is antialiased.
  kintrel_canvas_fill_boxes__deps: ['$kintrelCanvas'],
  kintrel_canvas_fill_boxes: function (boxes, count, color) {
    const ctx = Module['canvasContext'];
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    for (let i = 0, p = boxes >> 2; i < count; ++i, p += 4)
      ctx.rect(HEAP32[p], HEAP32[p + 1], HEAP32[p + 2], HEAP32[p + 3]);
    ctx.fillStyle = kintrelCanvas.style(color);
    ctx.fill();
    ctx.restore();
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
