// The page's board against the Win32 build's: the fixed boards drawn through the canvas back end
// at device pixel ratio 1 (tests/web/fixed_boards_canvas.cpp, built in the web tree) and the
// Win32 renderings that the Win32 test tree wrote under KINTREL_WIN_BUILD (build/win by default)
// must agree on every pixel outside either side's text cells. Skips when there are none.
import { test, expect } from '@playwright/test';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.KINTREL_WEB_SITE || resolve(here, '../../build/web/site');
const page_file = join(dirname(site), 'tests/web/fixed_boards.html');
const renderings = join(process.env.KINTREL_WIN_BUILD || resolve(here, '../../build/win'),
                        'tests/win32/board-renderings');

test('the fixed boards match the Win32 renderings outside the text cells', async ({ page }) => {
  // Nine boards of up to 1000 x 1100 pixels, each drawn twice and read back.
  test.setTimeout(180_000);
  test.skip(!existsSync(join(renderings, 'd8-unsolved.bmp')),
            'no Win32 renderings: run the Win32 tests first, or set KINTREL_WIN_BUILD');
  expect(existsSync(page_file), page_file).toBe(true);
  await page.goto(pathToFileURL(page_file).href);
  await expect(page.locator('body')).toHaveAttribute('data-state', 'ready');
  expect(await page.evaluate(() => devicePixelRatio)).toBe(1);
  const count = await page.evaluate(() => Module._kintrel_fixed_board_count());
  let compared = 0;
  let different = 0;
  const lines = [];
  for (let i = 0; i < count; ++i) {
    const name = await page.evaluate((n) => UTF8ToString(Module._kintrel_fixed_board_name(n)), i);
    const win = readFileSync(join(renderings, name + '.bmp')).toString('base64');
    const winText = readFileSync(join(renderings, name + '-text.bmp')).toString('base64');
    const r = await page.evaluate(([n, a, b]) => kintrelCompare(n, a, b), [i, win, winText]);
    expect([r.winWidth, r.winHeight], name).toEqual([r.width, r.height]);
    compared += r.compared;
    different += r.different;
    lines.push(`${name.padEnd(14)} ${String(r.different).padStart(8)} of ` +
               `${String(r.compared).padStart(8)} pixels differ ${JSON.stringify(r.classes)}`);
  }
  lines.push(`all boards     ${String(different).padStart(8)} of ${String(compared).padStart(8)}` +
             ' pixels differ');
  console.log(lines.join('\n'));
  expect(compared).toBeGreaterThan(0);
  expect(different, lines.join('\n')).toBe(0);
});
