// Small screens, large zoom and fingers: every blob is found on the page's own pixels, whole, with
// no control's box over it, and a tap on each lights or clears its line.
import { test, expect } from '@playwright/test';
import { blob_rows, collect_errors, colour, geometry, open, pixel } from './kintrel.mjs';

// A 1280 x 800 window at 400% zoom is 320 x 200 CSS pixels at four device pixels each.
const screens = [
  { name: 'a 320 x 480 phone at Hard', width: 320, height: 480, scale: 2, level: 2, n: 12 },
  { name: 'a 390 x 844 phone at Easy', width: 390, height: 844, scale: 3, level: 0, n: 8 },
  { name: 'a 1280 x 800 window at 400% zoom, Medium', width: 320, height: 200, scale: 4,
    level: 1, n: 10 },
];

// The exact-colour squares of side `side` in a full-page screenshot, as {x, y, colour} in
// device pixels: the whole blobs the player sees.
async function whole_squares(page, png, side) {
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

for (const s of screens)
  test.describe(s.name, () => {
    test.use({ viewport: { width: s.width, height: s.height }, deviceScaleFactor: s.scale,
               hasTouch: true, isMobile: true });

    test('every blob is seen whole, uncovered, and a tap on each toggles its line',
         async ({ page }) => {
      const errors = collect_errors(page);
      await open(page, String(s.level));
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
            const found = { colour: q.colour, x: at[0] + q.x / s.scale, y: at[1] + q.y / s.scale };
            const k = `${found.colour} ${found.x},${found.y}`;
            if (!seen.has(k)) {
              seen.add(k);
              squares.push(found);
            }
          }
        }
      await page.evaluate(() => document.body.scrollTo(0, 0));
      const expected = [];
      for (const row of blob_rows)
        for (let t = 0; t <= s.n; ++t) {
          const b = g.blob(row, t);
          expected.push({ row, t, x: box.x + b.x, y: box.y + b.y,
                          colour: row.endsWith('yellow') ? 'yellow' : 'cyan' });
        }
      const key = (p) => `${p.colour} ${Math.round(p.x)},${Math.round(p.y)}`;
      expect(squares.map(key).sort()).toEqual(expected.map(key).sort());

      // No control's box covers any blob.
      const controls = await page.evaluate(() =>
        Array.from(document.querySelectorAll('#game button, #game label, #notice'))
            .filter((e) => e.getClientRects().length > 0)
            .map((e) => {
              const r = e.getBoundingClientRect();
              return { id: e.id, x: r.x + document.body.scrollLeft,
                       y: r.y + document.body.scrollTop, w: r.width, h: r.height };
            }));
      // "?", three level buttons, Exit, New, Reset, Undo, Redo and the notice.
      expect(controls.length).toBe(10);
      for (const c of controls) {
        if (c.id !== 'notice') {
          expect(c.w, c.id).toBeGreaterThanOrEqual(24);
          expect(c.h, c.id).toBeGreaterThanOrEqual(24);
        }
        const over = expected.filter((b) => b.x < c.x + c.w && c.x < b.x + 10 &&
                                            b.y < c.y + c.h && c.y < b.y + 10);
        expect(over, c.id).toEqual([]);
      }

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
