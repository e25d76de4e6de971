// Small screens, large zoom and fingers: every blob is found on the page's own pixels, whole, with
// no control's box over it in any language, and a tap on each lights or clears its line.
import { test, expect } from '@playwright/test';
import {
  blob_boxes, collect_errors, colour, control_boxes, expect_controls_clear, geometry, open,
  page_languages, pixel, whole_squares,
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
          // The board's own size, where a finger's target fits every cell.
          const box = await page.locator('#board').boundingBox();
          const g = geometry(box.width, box.height, s.n);
          expect(g.c).toBeGreaterThanOrEqual(24);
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
              for (const q of await whole_squares(page, await page.screenshot(), 10 * s.scale)) {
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
          const expected = blob_boxes(box, s.n);
          const key = (p) => `${p.colour} ${Math.round(p.x)},${Math.round(p.y)}`;
          expect(squares.map(key).sort()).toEqual(expected.map(key).sort());

          // No control's box covers any blob or another control, and each caption fits.
          const controls = await control_boxes(page);
          // "?", three level buttons, Exit, New, Reset, Undo, Redo and the notice.
          expect(controls.length).toBe(10);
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

  test('the board takes the cell the width allows, and fills again on a large screen',
       async ({ page }) => {
    await open(page, '0');
    const size = () => page.evaluate(() => {
      const b = document.getElementById('board');
      return [document.documentElement.dataset.layout, b.clientWidth, b.clientHeight];
    });
    expect(await size()).toEqual(['own', 534, 674]);
    await page.setViewportSize({ width: 844, height: 390 });
    await expect.poll(size).toEqual(['own', 838, 978]);
    await page.setViewportSize({ width: 800, height: 900 });
    await expect.poll(size).toEqual(['fills', 800, 900]);
    // A new level asks for its own cell: Hard fills 800 x 900 still (c = 25).
    await page.click('#hard');
    await expect.poll(size).toEqual(['fills', 800, 900]);
    await page.setViewportSize({ width: 534, height: 674 });
    await expect.poll(size).toEqual(['own', 726, 866]);
  });
});
