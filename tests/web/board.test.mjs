// The board on the canvas: the 800 x 900 worked example's pixels, blob clicks and taps, hover
// arrows, and the board and button row as the viewport changes.
import { test, expect } from '@playwright/test';
import {
  blob_centre, blob_rows, blob_whole, board_digest, collect_errors, colour, count_of, geometry,
  open, pixel, pixels, same,
} from './kintrel.mjs';

// 800 x 900 at degree 8: c = 38, N = 304, B = 638, the board's worked example.
const g = geometry(800, 900, 8);

test.describe('the worked example, 800 x 900 at Easy', () => {
  test.beforeEach(async ({ page }) => {
    await open(page, undefined);
  });

  test('diamond corners lie on the grid lines, nothing beyond them', async ({ page }) => {
    expect([g.c, g.N, g.B]).toEqual([38, 304, 638]);
    // Three pixels from each corner along each edge, on the lines' centres; the grid is two
    // pixels wide on whole coordinates, so these pixels are wholly covered.
    for (const [x, y] of [[53, 330], [53, 337], [351, 32], [357, 33], [655, 331], [655, 336],
                          [351, 635], [357, 634]])
      expect(await pixel(page, x, y), `${x},${y}`).toEqual(colour.grid);
    for (const [x, y] of [[45, 334], [354, 24], [664, 334]])
      expect(await pixel(page, x, y), `${x},${y}`).toEqual(colour.black);
  });

  test('the 36 blobs fill their half-open 10 x 10 rectangles', async ({ page }) => {
    let whole = 0;
    for (const row of blob_rows)
      for (let t = 0; t <= 8; ++t) {
        const b = g.blob(row, t);
        const around = await pixels(page, b.x - 1, b.y - 1, 12, 12);
        const inside = around.filter((_, i) => {
          const x = i % 12;
          const y = Math.floor(i / 12);
          return x >= 1 && x <= 10 && y >= 1 && y <= 10;
        });
        expect(count_of(inside, colour[row.endsWith('yellow') ? 'yellow' : 'cyan']),
               `${row} ${t}`).toBe(100);
        // The ring around it holds none of its colour.
        expect(count_of(around, colour[row.endsWith('yellow') ? 'yellow' : 'cyan']),
               `${row} ${t}`).toBe(100);
        ++whole;
      }
    expect(whole).toBe(36);
    // Blob 0 of each row where the worked example puts it.
    expect([g.blob('upper_left_yellow', 0), g.blob('lower_right_yellow', 0),
            g.blob('upper_right_cyan', 0), g.blob('lower_left_cyan', 0)])
        .toEqual([{ x: 30, y: 314 }, { x: 364, y: 648 }, { x: 364, y: 10 }, { x: 30, y: 344 }]);
  });

  test('the 17 dotted columns: grey dots, black gaps, over the grid down to the Total row',
       async ({ page }) => {
    for (let k = 0; k <= 16; ++k) {
      const x = g.column_x(k);
      const top = g.column_top(k);
      const column = await pixels(page, x, top, 1, 660 - top);
      const other = column.filter((p) => !same(p, colour.grey) && !same(p, colour.black));
      expect(other, `column ${k}`).toEqual([]);
      // 3 on, 3 off from the top.
      for (let i = 0; i + 6 <= column.length; i += 6) {
        expect(count_of(column.slice(i, i + 3), colour.grey), `column ${k} at ${top + i}`).toBe(3);
        expect(count_of(column.slice(i + 3, i + 6), colour.black), `column ${k}`).toBe(3);
      }
    }
    // The column line ends at B + 150 = 788: the last pixel left out, as GDI's LineTo does.
    expect(await pixel(page, g.column_x(0), 788)).toEqual(colour.black);
  });

  test('text cells are opaque: no dot of a column shows through a Total number',
       async ({ page }) => {
    for (let k = 0; k <= 16; ++k) {
      // The number's cell starts 2 pixels left of the column and is at least 12 pixels high;
      // the column runs on through it down to 788.
      const cell = await pixels(page, g.column_x(k), 663, 1, 12);
      expect(count_of(cell, colour.grey), `column ${k}`).toBe(0);
      const above = await pixels(page, g.column_x(k), 645, 1, 12);
      expect(count_of(above, colour.grey), `column ${k} above`).toBeGreaterThan(0);
    }
  });

  test('the green baseline lies over the roots of the bars', async ({ page }) => {
    expect(g.baseline_y).toBe(733);
    const row = await pixels(page, 60, 733, 590, 1);
    expect(count_of(row, colour.baseline)).toBe(590);
    // Five pixels wide: rows 731 to 735 between two columns.
    const across = await pixels(page, 70, 729, 1, 9);
    expect(across.map((p) => same(p, colour.baseline)))
        .toEqual([false, false, true, true, true, true, true, false, false]);
  });

  test('the error bars read as the Target that the hints then build in white squares',
       async ({ page }) => {
    // Both masks are empty: each bar runs down from the baseline 5 pixels per Target unit.
    const target = [];
    for (let k = 0; k <= 16; ++k) {
      const below = await pixels(page, g.column_x(k), 736, 1, 80);
      let length = 0;
      while (length < below.length && same(below[length], colour.bar))
        ++length;
      expect(length % 5, `column ${k}`).toBe(0);
      // The bar is 5 pixels wide, centred on the column.
      if (length > 0)
        expect(count_of(await pixels(page, g.column_x(k) - 2, 738, 5, 1), colour.bar)).toBe(5);
      target.push(length / 5);
    }
    expect(target.some((v) => v > 0)).toBe(true);
    // Hints fix one bit each until the masks are the drawn primes: the puzzle is solved and
    // the banner shows.
    for (let i = 0; i < 20 && !same(await pixel(page, 51, 699), colour.banner); ++i)
      await page.keyboard.press('h');
    expect(await pixel(page, 51, 699)).toEqual(colour.banner);
    // Column k's white squares now count Target(2n - k).
    for (let k = 0; k <= 16; ++k) {
      let squares = 0;
      for (let a = 0; a <= 8; ++a) {
        const b = k - a;
        if (b < 0 || b > 8)
          continue;
        const p = g.crossing(a, b);
        if (same(await pixel(page, p.x + 3, p.y + 3), colour.white))
          ++squares;
      }
      expect(squares, `column ${k}`).toBe(target[k]);
    }
  });
});

test('a click on either blob of a line switches it on and off', async ({ page }) => {
  const errors = collect_errors(page);
  await open(page, undefined);
  // Yellow line 3 (bit 5) between columns 7 and 8: on its centre the grid shows at first.
  const on_line = [335, 391];
  expect(await pixel(page, ...on_line)).toEqual(colour.grid);
  const upper = blob_centre(g, 'upper_left_yellow', 3);
  await page.mouse.click(upper.x, upper.y);
  expect(await pixel(page, ...on_line)).toEqual(colour.yellow);
  const lower = blob_centre(g, 'lower_right_yellow', 3);
  await page.mouse.click(lower.x, lower.y);
  expect(await pixel(page, ...on_line)).toEqual(colour.grid);
  // The right button toggles nothing.
  const before = await board_digest(page);
  await page.mouse.click(upper.x, upper.y, { button: 'right' });
  expect(await board_digest(page)).toBe(before);
  expect(errors).toEqual([]);
});

test('hover arrows mark the columns a click would change, with a pointer cursor',
     async ({ page }) => {
  await open(page, undefined);
  // Cyan bits 0 and 2 (lines 8 and 6).
  for (const t of [8, 6]) {
    const p = blob_centre(g, 'upper_right_cyan', t);
    await page.mouse.click(p.x, p.y);
  }
  await page.mouse.move(600, 100);
  const top = g.arrow_top;
  expect(top).toBe(688);
  const band = () => pixels(page, 0, top - 2, 800, 34);
  expect(count_of(await band(), colour.arrow)).toBe(0);
  // Yellow blob t = 5 (bit 3): powers 3 and 5, at x = X0 + t c + N - j c for j = 0 and 2.
  const yellow = blob_centre(g, 'upper_left_yellow', 5);
  await page.mouse.move(yellow.x, yellow.y);
  for (const x of [544, 468]) {
    const shaft = await pixels(page, x - 1, top, 2, 31);
    expect(count_of(shaft, colour.arrow), `arrow at ${x}`).toBe(62);
  }
  // Two arrows and nothing else: each is 2 pixels wide and 32 tall, with 5-pixel heads.
  const marked = (await band()).map((p, i) => (same(p, colour.arrow) ? i % 800 : -1))
      .filter((x) => x >= 0);
  expect(new Set(marked.map((x) => (x < 506 ? 468 : 544)))).toEqual(new Set([468, 544]));
  expect(marked.every((x) => Math.abs(x - 468) <= 4 || Math.abs(x - 544) <= 4)).toBe(true);
  expect(await page.evaluate(() => document.getElementById('board').style.cursor))
      .toBe('pointer');
  // Moving off the blob erases them completely, and the cursor is the normal one again.
  await page.mouse.move(600, 100);
  expect(count_of(await band(), colour.arrow)).toBe(0);
  expect(await page.evaluate(() => document.getElementById('board').style.cursor)).toBe('');
  // Leaving the board erases them as well.
  await page.mouse.move(yellow.x, yellow.y);
  expect(count_of(await band(), colour.arrow)).toBeGreaterThan(0);
  await page.mouse.move(yellow.x, yellow.y);
  await page.dispatchEvent('#board', 'pointerleave', { pointerType: 'mouse' });
  expect(count_of(await band(), colour.arrow)).toBe(0);
});

test.describe('resizing', () => {
  // Smaller viewports give the board a size of its own (phone.test.mjs).
  const sizes = [
    { name: 'a desktop', width: 1920, height: 1080, c: 49 },
    { name: 'a window just large enough for a finger at Easy', width: 534, height: 674, c: 24 },
  ];
  for (const size of sizes)
    test(`the board and the button row follow the viewport: ${size.name}`, async ({ page }) => {
      await open(page, undefined);
      await page.setViewportSize({ width: size.width, height: size.height });
      const s = geometry(size.width, size.height, 8);
      expect(s.c).toBe(size.c);
      await expect.poll(() => page.evaluate(() => document.getElementById('board').width))
          .toBe(size.width);
      expect(await page.evaluate(() => document.getElementById('board').height))
          .toBe(size.height);
      for (const t of [0, 8])
        expect(await blob_whole(page, s, 'upper_left_yellow', t), `blob ${t}`).toBe(true);
      // The row as the Win32 window lays it out, with the page's Undo and Redo after Exit.
      const boxes = [];
      for (const id of ['reset', 'new', 'exit', 'undo', 'redo'])
        boxes.push(await page.locator('#' + id).boundingBox());
      const row = s.button_row(boxes.map((b) => b.width));
      expect(boxes.map((b) => b.x)).toEqual(row.x);
      expect(boxes.map((b) => b.y)).toEqual(boxes.map(() => row.top));
      // The Win32 push button's size at 96 dpi (75 x 21, which the Win32 tests check against
      // the real dialog), but never less than a finger's target (24 x 24).
      expect([boxes[0].width, boxes[0].height]).toEqual([75, 24]);
      // The first size change hid the notice; the "?" button never moves.
      await expect(page.locator('#notice')).toBeHidden();
      expect(await page.locator('#help-button').boundingBox())
          .toEqual({ x: 80, y: 10, width: 50, height: 50 });
    });

  test.describe('on a high-density screen', () => {
    test.use({ deviceScaleFactor: 2 });
    test('the backing store has twice the pixels and the board stays sharp',
         async ({ page }) => {
      await open(page, undefined);
      // The backing store follows the device pixels the browser reports for the canvas.
      await expect.poll(() => page.evaluate(() => {
        const b = document.getElementById('board');
        return [b.width, b.height];
      })).toEqual([1600, 1800]);
      // Blob (30, 314) covers exactly 20 x 20 device pixels.
      const around = await pixels(page, 59, 627, 22, 22);
      expect(count_of(around, colour.yellow)).toBe(400);
      // Column 3 is two device pixels wide, each pixel a dot or a gap, never a blend.
      const x = 2 * g.column_x(3);
      const column = await pixels(page, x - 1, 2 * 400, 4, 2 * 200);
      const at = (dx) => column.filter((_, i) => i % 4 === dx);
      for (const dx of [1, 2])
        expect(at(dx).every((p) => same(p, colour.grey) || same(p, colour.black))).toBe(true);
      expect(count_of(at(1), colour.grey)).toBeGreaterThan(100);
    });

    test('a canvas the browser gives back blank is painted whole again at its scale',
         async ({ page }) => {
      await open(page, undefined);
      await expect.poll(() => page.evaluate(() => document.getElementById('board').width))
          .toBe(1600);
      // What a restored context is: its pixels cleared and its transform reset.
      await page.evaluate(() => {
        const board = document.getElementById('board');
        const ctx = board.getContext('2d');
        ctx.resetTransform();
        ctx.fillStyle = '#fff';
        ctx.fillRect(0, 0, board.width, board.height);
        board.dispatchEvent(new Event('contextrestored'));
      });
      expect(count_of(await pixels(page, 59, 627, 22, 22), colour.yellow)).toBe(400);
      expect(count_of(await pixels(page, 0, 0, 1600, 8), colour.black)).toBe(1600 * 8);
    });
  });
});
