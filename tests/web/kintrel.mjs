// Shared by the browser tests: opening the page with a stored level, reading canvas pixels, and
// the board's pixel positions as the oracle the pixels are checked against.
import { expect } from '@playwright/test';

// The key the page stores the level under, as the game's own names give it.
export const LEVEL_KEY = 'Tallow Brightmesh/kintrel/Configure/Level';

export const colour = {
  black: [0, 0, 0],
  grid: [64, 111, 64],
  yellow: [255, 255, 0],
  cyan: [0, 255, 255],
  grey: [128, 128, 128],
  bar: [224, 128, 128],
  baseline: [0, 128, 0],
  banner: [0, 96, 0],
  white: [255, 255, 255],
  arrow: [128, 255, 128],
};

// The languages of the page, each with a browser locale that asks for it.
export const page_languages = [['en-US', 'en'], ['de-DE', 'de'], ['fr-FR', 'fr'], ['es-ES', 'es']];

export function url() {
  return process.env.KINTREL_WEB_URL;
}

// Opens the page with the store holding the text under the key and nothing else: undefined
// leaves the store empty.
export async function open_with(page, key, text) {
  // Any page of the origin will do to set its storage before the game reads it.
  await page.goto(url() + 'no-such-page');
  await page.evaluate(([key, value]) => {
    localStorage.clear();
    if (value !== undefined)
      localStorage.setItem(key, value);
  }, [key, text]);
  await page.goto(url());
  await ready(page);
}

// Opens the page with the stored level as given.
export async function open(page, stored) {
  await open_with(page, LEVEL_KEY, stored);
}

// Stops the page's clock at `at` before the page loads. Installed, the clock runs in real time
// until paused, and a pause behind it fails: it is installed a day before `at`, far more than a
// busy machine ever lets pass between the two calls.
export async function stop_clock(page, at) {
  await page.clock.install({ time: new Date(at.getTime() - 24 * 60 * 60 * 1000) });
  await page.clock.pauseAt(at);
}

// The game runs, its board has the device pixels the browser reports for it (a new page may
// learn its device pixel ratio only after the first paint; the board then follows), and the
// table of columns, made a task after the first board, is there.
export async function ready(page) {
  await expect(page.locator('body')).toHaveAttribute('data-state', 'playing');
  await expect.poll(() => page.evaluate(() => {
    const b = document.getElementById('board');
    return b.width === Math.round(b.clientWidth * devicePixelRatio) &&
           b.height === Math.round(b.clientHeight * devicePixelRatio) &&
           document.querySelectorAll('#columns tbody tr').length > 0;
  })).toBe(true);
}

export async function stored(page) {
  return page.evaluate((key) => localStorage.getItem(key), LEVEL_KEY);
}

// Every page error fails the test that collected it.
export function collect_errors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

// RGB rows of a rectangle of the canvas's backing store.
export async function pixels(page, x, y, w, h) {
  const data = await page.evaluate(([x, y, w, h]) => {
    const ctx = document.getElementById('board').getContext('2d');
    return Array.from(ctx.getImageData(x, y, w, h).data);
  }, [x, y, w, h]);
  const out = [];
  for (let i = 0; i < data.length; i += 4)
    out.push([data[i], data[i + 1], data[i + 2]]);
  return out;
}

export async function pixel(page, x, y) {
  return (await pixels(page, x, y, 1, 1))[0];
}

export function same(a, b) {
  return a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
}

export function count_of(list, c) {
  return list.filter((p) => same(p, c)).length;
}

// A digest of the whole board, to tell whether anything changed.
export async function board_digest(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('board');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let h = 2166136261;
    for (let i = 0; i < data.length; i += 4) {
      h = Math.imul(h ^ data[i], 16777619);
      h = Math.imul(h ^ data[i + 1], 16777619);
      h = Math.imul(h ^ data[i + 2], 16777619);
    }
    return h >>> 0;
  });
}

// The board's pixel positions for a client size and degree: X0 = 50, Y0 = 30, c the cell size,
// N = n c, B = Y0 + 2N.
export function geometry(width, height, n) {
  const X0 = 50;
  const Y0 = 30;
  const trunc = Math.trunc;
  const c = Math.min(trunc((width - 3 * X0) / (2 * n)), trunc((height - 3 * Y0 - 200) / (2 * n)));
  const N = n * c;
  const B = Y0 + 2 * N;
  return {
    X0, Y0, c, n, N, B,
    column_x: (k) => X0 + k * c,
    column_top: (k) => Y0 + Math.abs(n - k) * c,
    baseline_y: B + 95,
    // Where the words "Total", "Error" and "Target" begin, right of the last column.
    label_x: X0 + (2 * n + 1) * c + 15,
    arrow_top: 2 * (N + Y0) + 20,
    // The four rows, in hit-test order.
    blob(row, t) {
      const d = t * c;
      switch (row) {
      case 'upper_left_yellow': return { x: X0 + d - 20, y: Y0 + N - d - 20 };
      case 'lower_right_yellow': return { x: X0 + N + d + 10, y: B - d + 10 };
      case 'upper_right_cyan': return { x: X0 + N + d + 10, y: Y0 + d - 20 };
      default: return { x: X0 + d - 20, y: Y0 + N + d + 10 };
      }
    },
    // Yellow line a meets cyan line b on column a + b.
    crossing: (a, b) => ({ x: X0 + (a + b) * c, y: Y0 + N + (b - a) * c }),
    // The row's top and each button's left edge: the first a step in, each other a step right
    // of the centre of the one before it. The step is an eighth of the width, as in the window,
    // unless that carries the last button past 8 pixels inside the right edge: then the step
    // that ends it there, but never one that brings two buttons closer than 8 pixels.
    button_row(widths) {
      const place = (step) => {
        const x = [];
        let at = step;
        for (const w of widths) {
          x.push(at);
          at += trunc(w / 2) + step;
        }
        return x;
      };
      let x = place(trunc(width / 8));
      const last = widths.length - 1;
      if (last >= 0 && x[last] + widths[last] > width - 8) {
        const before = widths.slice(0, last);
        const halves = before.reduce((sum, w) => sum + trunc(w / 2), 0);
        const least = Math.max(0, ...before.map((w) => w - trunc(w / 2) + 8));
        x = place(Math.max(least, trunc((width - 8 - widths[last] - halves) / widths.length)));
      }
      return { top: Y0 + 2 * n * c + 200, x };
    },
  };
}

export const blob_rows = ['upper_left_yellow', 'lower_right_yellow', 'upper_right_cyan',
                          'lower_left_cyan'];
export const blob_colour = {
  upper_left_yellow: colour.yellow, lower_right_yellow: colour.yellow,
  upper_right_cyan: colour.cyan, lower_left_cyan: colour.cyan,
};

// The centre of a blob, where a click or a tap lands.
export function blob_centre(g, row, t) {
  const b = g.blob(row, t);
  return { x: b.x + 5, y: b.y + 5 };
}

// Whether all 100 pixels of the blob are in its colour.
export async function blob_whole(page, g, row, t) {
  const b = g.blob(row, t);
  return count_of(await pixels(page, b.x, b.y, 10, 10), blob_colour[row]) === 100;
}

// The degree the board shows: the one whose second upper-left yellow blob lies where that
// degree puts it for this client size.
export async function degree_shown(page) {
  const { width, height } = page.viewportSize();
  const found = [];
  for (const n of [8, 10, 12])
    if (await blob_whole(page, geometry(width, height, n), 'upper_left_yellow', 1))
      found.push(n);
  return found.length === 1 ? found[0] : found;
}

export async function checked_level(page) {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll('#levels input')).findIndex((r) => r.checked));
}

// The exact-colour squares of side `side` in a screenshot, as {x, y, colour} in device pixels:
// the whole blobs the player sees.
export async function whole_squares(page, png, side) {
  return page.evaluate(async ([data, side]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const canvas = new OffscreenCanvas(img.width, img.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const { width, height } = canvas;
    const px = ctx.getImageData(0, 0, width, height).data;
    const kinds = { yellow: [255, 255, 0], cyan: [0, 255, 255] };
    const is = (i, c) => px[i] === c[0] && px[i + 1] === c[1] && px[i + 2] === c[2];
    const found = [];
    for (const [name, c] of Object.entries(kinds))
      for (let y = 0; y + side <= height; ++y)
        for (let x = 0; x + side <= width; ++x) {
          const i = (y * width + x) * 4;
          // A square's top-left corner: its colour, with neither the pixel left nor above.
          if (!is(i, c) || (x > 0 && is(i - 4, c)) || (y > 0 && is(i - width * 4, c)))
            continue;
          let whole = true;
          for (let dy = 0; dy < side && whole; ++dy)
            for (let dx = 0; dx < side && whole; ++dx)
              whole = is(((y + dy) * width + x + dx) * 4, c);
          if (whole)
            found.push({ x, y, colour: name });
        }
    return found;
  }, [png.toString('base64'), side]);
}

// The colours of a screenshot at device pixels ({x, y} each), as [r, g, b].
export async function screen_pixels(page, png, points) {
  return page.evaluate(async ([data, points]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const canvas = new OffscreenCanvas(img.width, img.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, img.width, img.height).data;
    return points.map(({ x, y }) => {
      const i = (Math.floor(y) * img.width + Math.floor(x)) * 4;
      return [px[i], px[i + 1], px[i + 2]];
    });
  }, [png.toString('base64'), points]);
}

// Every blob of a board of degree n whose canvas box is `box`, in page coordinates.
export function blob_boxes(box, n) {
  const g = geometry(box.width, box.height, n);
  const out = [];
  for (const row of blob_rows)
    for (let t = 0; t <= n; ++t) {
      const b = g.blob(row, t);
      out.push({ row, t, x: box.x + b.x, y: box.y + b.y,
                 colour: row.endsWith('yellow') ? 'yellow' : 'cyan' });
    }
  return out;
}

// The page's controls that show (by default the "?" button, the level buttons, the push buttons
// and the notice), as boxes in page coordinates (the body scrolls in the page's own layout), with
// their text and whether it fits inside the box.
export async function control_boxes(page, selector = '#game button, #game label, #notice') {
  return page.evaluate((selector) =>
    Array.from(document.querySelectorAll(selector))
        .filter((e) => e.getClientRects().length > 0)
        .map((e) => {
          const r = e.getBoundingClientRect();
          return { id: e.id, text: e.textContent, x: r.x + document.body.scrollLeft,
                   y: r.y + document.body.scrollTop, w: r.width, h: r.height,
                   fits: e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight };
        }), selector);
}

// What holds of the controls in every layout and language: each one's text fits its box, each
// but the notice is a finger's target, none lies over another or over a blob, and none reaches
// outside `area` ({x, y, w, h}: where the page shows them, the viewport where it does not scroll).
export function expect_controls_clear(controls, blobs, area) {
  const meet = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  for (const c of controls) {
    const name = `${c.id} "${c.text}"`;
    expect(c.fits, `${name}: its text fits`).toBe(true);
    if (c.id !== 'notice') {
      expect(c.w, name).toBeGreaterThanOrEqual(24);
      expect(c.h, name).toBeGreaterThanOrEqual(24);
    }
    expect([c.x >= area.x, c.y >= area.y, c.x + c.w <= area.x + area.w,
            c.y + c.h <= area.y + area.h], `${name} inside ${JSON.stringify(area)}`)
        .toEqual([true, true, true, true]);
    const over = blobs.filter((b) => meet(c, { x: b.x, y: b.y, w: 10, h: 10 }));
    expect(over, `${name} over a blob`).toEqual([]);
    const others = controls.filter((o) => o !== c && meet(c, o)).map((o) => o.id);
    expect(others, `${name} over another control`).toEqual([]);
  }
}

// navigator.languages as the test sets it (window.kintrelTestLanguages), the browser's until
// then: an init script, so that the page reads it from its start.
export async function steer_languages(page, languages) {
  await page.addInitScript((first) => {
    const browser = Object.getOwnPropertyDescriptor(Navigator.prototype, 'languages').get;
    if (first)
      window.kintrelTestLanguages = first;
    Object.defineProperty(Navigator.prototype, 'languages', {
      configurable: true,
      get() { return window.kintrelTestLanguages || browser.call(this); },
    });
  }, languages);
}

// The player's languages change to `languages`, as the browser tells a page.
export async function change_languages(page, languages) {
  await page.evaluate((languages) => {
    window.kintrelTestLanguages = languages;
    window.dispatchEvent(new Event('languagechange'));
  }, languages);
}
