// Small screens, large zoom and fingers: every blob is found on the page's own pixels, whole where
// the cell leaves the blobs apart, with no control's box over it in any language, and a tap on
// each lights or clears its line. On phones, upright and on their side, the whole board and its
// rows stand in the first viewport at every level, and a finger 4 pixels off a blob's centre
// takes it.
import { test, expect } from '@playwright/test';
import {
  blob_boxes, blob_colour, blob_rows, collect_errors, colour, control_boxes,
  expect_controls_clear, geometry, open, page_languages, pixel, same, screen_pixels,
  whole_squares,
} from './kintrel.mjs';

// A 1280 x 800 window at 400% zoom is 320 x 200 CSS pixels at four device pixels each.
const screens = [
  { name: 'a 320 x 480 phone at Hard', width: 320, height: 480, scale: 2, level: 2, n: 12 },
  { name: 'a 390 x 844 phone at Easy', width: 390, height: 844, scale: 3, level: 0, n: 8 },
  { name: 'a 1280 x 800 window at 400% zoom, Medium', width: 320, height: 200, scale: 4,
    level: 1, n: 10 },
];

for (const s of screens)
  test.describe(s.name, () => {
    test.use({ viewport: { width: s.width, height: s.height }, deviceScaleFactor: s.scale,
               hasTouch: true, isMobile: true });

    // In each language: the captions differ in length, and no control may come over a blob.
    for (const [locale, code] of page_languages)
      test.describe(code, () => {
        test.use({ locale });

        test('every blob is seen whole and uncovered, and every control is clear of them',
             async ({ page }) => {
          const errors = collect_errors(page);
          await open(page, String(s.level));
          expect(await page.evaluate(() => document.documentElement.lang)).toBe(code);
          expect(await page.evaluate(() => document.documentElement.dataset.layout)).toBe('own');
          // The board's own size: the blobs' squares stand apart from a 10-pixel cell; below it
          // they overlap, and each one's middle shows.
          const box = await page.locator('#board').boundingBox();
          const g = geometry(box.width, box.height, s.n);
          const apart = g.c >= 10;
          const expected = blob_boxes(box, s.n);
          const middles = new Set();
          // The page's own pixels, as far as it scrolls: viewport screenshots at scroll positions
          // that overlap by more than a blob, so that every blob lies whole in one of them.
          const squares = [];
          const seen = new Set();
          // The body scrolls (a phone's browser would zoom a wider page out instead).
          const page_size = await page.evaluate(() =>
            [document.body.scrollWidth, document.body.scrollHeight]);
          const steps = (total, view) => {
            const out = [];
            for (let p = 0; ; p += view - 24) {
              out.push(Math.min(p, total - view));
              if (p >= total - view)
                return out;
            }
          };
          for (const sy of steps(page_size[1], s.height))
            for (const sx of steps(page_size[0], s.width)) {
              const at = await page.evaluate(([x, y]) => {
                document.body.scrollTo(x, y);
                return [document.body.scrollLeft, document.body.scrollTop];
              }, [sx, sy]);
              const shot = await page.screenshot();
              const inside = expected.filter((b) => b.x + 5 - at[0] >= 0 && b.y + 5 - at[1] >= 0 &&
                                                    b.x + 5 - at[0] < s.width &&
                                                    b.y + 5 - at[1] < s.height);
              const seen_middles = await screen_pixels(page, shot, inside.map((b) =>
                ({ x: (b.x + 5 - at[0]) * s.scale, y: (b.y + 5 - at[1]) * s.scale })));
              inside.forEach((b, i) => {
                if (same(seen_middles[i], colour[b.colour]))
                  middles.add(`${b.row} ${b.t}`);
              });
              for (const q of await whole_squares(page, shot, 10 * s.scale)) {
                const found = { colour: q.colour, x: at[0] + q.x / s.scale,
                                y: at[1] + q.y / s.scale };
                const k = `${found.colour} ${found.x},${found.y}`;
                if (!seen.has(k)) {
                  seen.add(k);
                  squares.push(found);
                }
              }
            }
          await page.evaluate(() => document.body.scrollTo(0, 0));
          const key = (p) => `${p.colour} ${Math.round(p.x)},${Math.round(p.y)}`;
          if (apart)
            expect(squares.map(key).sort()).toEqual(expected.map(key).sort());
          expect([...middles].sort()).toEqual(expected.map((b) => `${b.row} ${b.t}`).sort());

          // No control's box covers any blob or another control, and each caption fits.
          const controls = await control_boxes(page);
          // "?", three level buttons, Exit, New, Reset, Undo, Redo and the notice.
          expect(controls.length).toBe(11); // "?", the levels, the row, the notice and Puzzle
          expect_controls_clear(controls, expected,
                                { x: 0, y: 0, w: page_size[0], h: page_size[1] });
          expect(errors).toEqual([]);
        });
      });

    test('a tap on each blob lights or clears its line', async ({ page }) => {
      const errors = collect_errors(page);
      await open(page, String(s.level));
      const box = await page.locator('#board').boundingBox();
      const g = geometry(box.width, box.height, s.n);

      // A tap on a line's first blob lights it, on its second clears it. A point on the line,
      // 10 px along it from the board's edge, between two columns.
      const on_line = (row, t) => {
        const d = t * g.c;
        return row.endsWith('yellow') ? { x: g.X0 + d + 10, y: g.Y0 + g.N - d + 10 }
                                      : { x: g.X0 + d + 10, y: g.Y0 + g.N + d - 10 };
      };
      const line_pixel = async (row, t) => {
        const p = on_line(row, t);
        return pixel(page, p.x * s.scale + 1, p.y * s.scale + 1);
      };
      const pairs = [['upper_left_yellow', 'lower_right_yellow'],
                     ['lower_left_cyan', 'upper_right_cyan']];
      for (const [first, second] of pairs)
        for (let t = 0; t <= s.n; ++t) {
          const lit = first.endsWith('yellow') ? colour.yellow : colour.cyan;
          // Unlit, the line's place shows the board beneath it (black, or the diamond's edge).
          const unlit = await line_pixel(first, t);
          expect(unlit).not.toEqual(lit);
          for (const [row, want] of [[first, lit], [second, unlit]]) {
            const b = g.blob(row, t);
            const at = { x: box.x + b.x + 5, y: box.y + b.y + 5 };
            // Scrolled so that the blob stands in the middle of the viewport.
            const scroll = await page.evaluate(([x, y]) => {
              document.body.scrollTo(x - innerWidth / 2, y - innerHeight / 2);
              return [document.body.scrollLeft, document.body.scrollTop];
            }, [at.x, at.y]);
            await page.touchscreen.tap(at.x - scroll[0], at.y - scroll[1]);
            expect(await line_pixel(row, t), `${row} ${t}`).toEqual(want);
          }
        }
      expect(await page.evaluate(() =>
        [kintrelPage.game.yellow_bits(), kintrelPage.game.cyan_bits()])).toEqual([0, 0]);
      expect(errors).toEqual([]);
    });
  });

test.describe('a phone turned on its side', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test('the board takes the cell the viewport allows, and fills again on a large screen',
       async ({ page }) => {
    await open(page, '0');
    const size = () => page.evaluate(() => {
      const b = document.getElementById('board');
      const root = document.documentElement.dataset;
      return [root.layout, root.controls, b.clientWidth, b.clientHeight];
    });
    // Upright the width decides (c = 14), with the controls above the board; on its side the
    // rows' height (c = 11), with the controls beside it.
    expect(await size()).toEqual(['own', 'above', 374, 514]);
    await page.setViewportSize({ width: 844, height: 390 });
    await expect.poll(size).toEqual(['own', 'beside', 326, 466]);
    await page.setViewportSize({ width: 800, height: 900 });
    await expect.poll(size).toEqual(['fills', 'above', 800, 900]);
    // A new level asks for its own cell: Hard fills 800 x 900 still (c = 25).
    await page.click('#hard');
    await expect.poll(size).toEqual(['fills', 'above', 800, 900]);
    await page.setViewportSize({ width: 534, height: 674 });
    await expect.poll(size).toEqual(['own', 'above', 510, 650]);
  });
});

// Phones upright and on their side, at each level.
const phones = [];
for (const [width, height] of [[360, 780], [390, 844], [844, 390]])
  for (const [level, n] of [[0, 8], [1, 10], [2, 12]])
    phones.push({ width, height, level, n });

for (const p of phones)
  test.describe(`a ${p.width} x ${p.height} phone at level ${p.level}`, () => {
    test.use({ viewport: { width: p.width, height: p.height }, deviceScaleFactor: 2,
               hasTouch: true, isMobile: true });

    // In each language: the captions differ in length, and the column beside the board is as
    // wide as the widest.
    for (const [locale, code] of page_languages)
      test(`shows the whole board and its rows in the first viewport, with no sideways scroll, ` +
           `and its controls clear of it: ${code}`, async ({ browser }) => {
      const context = await browser.newContext({
        viewport: { width: p.width, height: p.height }, deviceScaleFactor: 2, hasTouch: true,
        isMobile: true, locale });
      const page = await context.newPage();
      const errors = collect_errors(page);
      await open(page, String(p.level));
      expect(await page.evaluate(() => document.documentElement.lang)).toBe(code);
      expect(await page.evaluate(() => document.documentElement.dataset.layout)).toBe('own');
      // Neither the document nor the scrolling body is wider than the viewport, and the body
      // does not move sideways when asked to.
      expect(await page.evaluate(() => {
        document.body.scrollTo(200, 0);
        return [document.documentElement.scrollWidth, document.body.scrollWidth,
                document.body.scrollLeft, window.scrollX];
      })).toEqual([p.width, p.width, 0, 0]);
      await page.evaluate(() => document.body.scrollTo(0, 0));
      const box = await page.locator('#board').boundingBox();
      const g = geometry(box.width, box.height, p.n);
      expect([box.x >= 0, box.x + box.width <= p.width]).toEqual([true, true]);
      // Every blob and the rows down to the Target row's text, 16 pixels high.
      for (const b of blob_boxes(box, p.n))
        expect([b.x >= 0, b.y >= 0, b.x + 10 <= p.width, b.y + 10 <= p.height],
               `${b.row} ${b.t}`).toEqual([true, true, true, true]);
      expect(box.y + g.B + 155 + 16).toBeLessThanOrEqual(p.height);

      // The first viewport's own pixels: each blob's middle in its colour, a digit's white in
      // every column of the Total and Target rows, and each row's word whole, ending before
      // the board's right edge.
      const shot = await page.screenshot();
      const at = (x, y) => ({ x: (box.x + x) * 2, y: (box.y + y) * 2 });
      const blobs = [];
      for (const row of blob_rows)
        for (let t = 0; t <= p.n; ++t)
          blobs.push({ row, t, at: at(g.blob(row, t).x + 5, g.blob(row, t).y + 5) });
      const middles = await screen_pixels(page, shot, blobs.map((b) => b.at));
      blobs.forEach((b, i) =>
        expect(middles[i], `${b.row} ${b.t}`).toEqual(blob_colour[b.row]));
      const band = async (x0, x1, y) => {
        const points = [];
        for (let dy = 0; dy < 16; dy += 0.5)
          for (let x = x0; x < x1; x += 0.5)
            points.push(at(x, y + dy));
        return (await screen_pixels(page, shot, points)).map((c, i) =>
          ({ x: x0 + (i % ((x1 - x0) * 2)) / 2, white: same(c, colour.white) }));
      };
      for (const [name, y] of [['Total', g.B + 25], ['Target', g.B + 155]]) {
        for (let k = 0; k <= 2 * p.n; ++k) {
          const x = g.column_x(k) - 2;
          expect((await band(x, x + g.c, y)).some((q) => q.white), `${name} column ${k}`)
              .toBe(true);
        }
        const word = (await band(g.label_x, box.width, y)).filter((q) => q.white);
        expect(word.length, `${name}'s word`).toBeGreaterThan(0);
        expect(Math.max(...word.map((q) => q.x)), `${name}'s word ends inside`)
            .toBeLessThan(box.width - 2);
      }

      // No control's box covers a blob or another control, and each one stands inside the
      // viewport's width.
      const controls = await control_boxes(page);
      expect(controls.length).toBe(11); // "?", the levels, the row, the notice and Puzzle
      const height = await page.evaluate(() => document.body.scrollHeight);
      expect_controls_clear(controls, blob_boxes(box, p.n),
                            { x: 0, y: 0, w: p.width, h: height });
      expect(errors).toEqual([]);
      await context.close();
    });

    test('a tap 4 pixels off a blob\'s centre toggles its line, and between targets nothing',
         async ({ page }) => {
      const errors = collect_errors(page);
      await open(page, String(p.level));
      const box = await page.locator('#board').boundingBox();
      const g = geometry(box.width, box.height, p.n);
      const bits = () => page.evaluate(() =>
        [kintrelPage.game.yellow_bits(), kintrelPage.game.cyan_bits()]);
      const want = [0, 0];
      expect(await bits()).toEqual(want);
      // Two of eight directions for each blob, the next two for the next blob.
      let direction = 0;
      for (const row of blob_rows)
        for (let t = 0; t <= p.n; ++t)
          for (let k = 0; k < 2; ++k, ++direction) {
            const angle = Math.PI * (direction % 8) / 4;
            const b = g.blob(row, t);
            const x = box.x + b.x + 5 + 4 * Math.cos(angle);
            const y = box.y + b.y + 5 + 4 * Math.sin(angle);
            await page.touchscreen.tap(x, y);
            want[row.endsWith('yellow') ? 0 : 1] ^= 1 << (p.n - t);
            expect(await bits(), `${row} ${t} at ${x}, ${y}`).toEqual(want);
          }
      // Between the upper-left yellow blob of each line and the lower-left cyan blob below it,
      // a cell or more from both, and the diamond's middle: no target reaches there.
      const between = [{ x: g.X0 + g.N, y: g.Y0 + g.N }];
      for (let t = 1; t <= p.n; ++t)
        between.push({ x: g.X0 + t * g.c - 15, y: g.Y0 + g.N });
      for (const q of between) {
        await page.touchscreen.tap(box.x + q.x, box.y + q.y);
        expect(await bits(), `${q.x}, ${q.y}`).toEqual(want);
      }
      expect(errors).toEqual([]);
    });
  });
