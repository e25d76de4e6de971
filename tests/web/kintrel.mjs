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

export function url() {
  return process.env.KINTREL_WEB_URL;
}

// Opens the page with the stored level as given: undefined leaves the store empty.
export async function open(page, stored) {
  // Any page of the origin will do to set its storage before the game reads it.
  await page.goto(url() + 'no-such-page');
  await page.evaluate(([key, value]) => {
    localStorage.clear();
    if (value !== undefined)
      localStorage.setItem(key, value);
  }, [LEVEL_KEY, stored]);
  await page.goto(url());
  await ready(page);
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
