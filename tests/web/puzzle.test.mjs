// The page's address names its board: an ID or a day's daily puzzle opens that board, the address
// follows every new board so that a copy of it opens the same one, a name that is no puzzle is
// told in a line over the board, and the same ID draws the same pixels as the Qt program.
import { test, expect } from '@playwright/test';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checked_level, collect_errors, ready, url } from './kintrel.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// The Target row of two factors multiplied without carrying, by power: the oracle for a board
// that an ID names.
function carry_less(a, b, degree) {
  const row = new Array(2 * degree + 1).fill(0);
  for (let i = 0; i <= degree; ++i)
    for (let j = 0; j <= degree; ++j)
      if ((a >> i) & 1 && (b >> j) & 1)
        ++row[i + j];
  return row;
}

async function visit(page, fragment) {
  await page.goto(url() + 'no-such-page');
  await page.evaluate(() => localStorage.clear());
  await page.goto(url() + '#' + fragment);
  await ready(page);
}

const game = (page, call) => page.evaluate(call);
const target = (page) => game(page, () => kintrelPage.game.target_row());
const address = (page) => game(page, () => location.hash);

test('an ID in the address opens its board at its level, and the address keeps it', async ({ page }) => {
  const errors = collect_errors(page);
  await visit(page, 'rgrz-jyjb'); // Medium: 2039 and 1021, typed in lower case
  expect(await checked_level(page)).toBe(1);
  expect(await target(page)).toEqual(carry_less(2039, 1021, 10));
  expect(await address(page)).toBe('#RGRZ-JYJB');
  await expect(page.locator('#problem')).toBeHidden();
  // New: the address names the new board, and opening that address anywhere gives it again.
  await page.keyboard.press('n');
  const name = await address(page);
  expect(name).toMatch(/^#[0-9A-Z]{4}-[0-9A-Z]{4}$/);
  expect(name).not.toBe('#RGRZ-JYJB');
  const board = await target(page);
  const other = await page.context().newPage();
  await visit(other, name.slice(1));
  expect(await target(other)).toEqual(board);
  expect(errors).toEqual([]);
});

// The pinned dailies: a day's puzzle of a level is the board its pinned ID names.
const dailies = [
  ['2026-12-18', 'easy', '5W26-8FME'], ['2026-12-18', 'hard', 'SC42-99RR'],
  ['2000-02-29', 'medium', 'MER7-6HK0'], ['1970-01-01', 'hard', 'MG0S-S7GG'],
];
for (const [day, level, id] of dailies)
  test(`the daily of ${day} at ${level} is the board of ${id}`, async ({ page }) => {
    await visit(page, id);
    const board = await target(page);
    await visit(page, `daily-${day}-${level}`);
    expect(await target(page)).toEqual(board);
    expect(await address(page)).toBe(`#daily-${day}-${level}`);
  });

test('"#daily" is today\'s puzzle of the stored level, named by its day', async ({ page }) => {
  await page.clock.install({ time: new Date('2026-12-18T23:59:00Z') });
  await page.goto(url() + 'no-such-page');
  await page.evaluate(() => localStorage.setItem('Tallow Brightmesh/kintrel/Configure/Level', '2'));
  await page.goto(url() + '#daily');
  await ready(page);
  expect(await address(page)).toBe('#daily-2026-12-18-hard');
  const board = await target(page);
  await visit(page, 'SC42-99RR');
  expect(await target(page)).toEqual(board);
});

const refused = [
  ['WABA-9NYT', 'That is not a puzzle ID: an ID has eight letters and digits.'],
  ['daily-2999-01-01', 'That day\'s daily puzzle is not out yet.'],
  ['daily-2026-02-30', 'That is not a day: write a date as YYYY-MM-DD.'],
  ['%E0%A4%A', 'That is not a puzzle ID: an ID has eight letters and digits.'],
  ['x'.repeat(5000), 'That is too long for a puzzle ID.'],
];
for (const [fragment, why] of refused)
  test(`"#${fragment.slice(0, 20)}" is told and a puzzle of the game's own plays`, async ({ page }) => {
    const errors = collect_errors(page);
    await visit(page, fragment);
    await expect(page.locator('#problem')).toBeVisible();
    await expect(page.locator('#problem')).toHaveText(why + ' A new puzzle is dealt instead.');
    await expect(page.locator('#problem')).toHaveAttribute('role', 'alert');
    expect(await address(page)).toMatch(/^#[0-9A-Z]{4}-[0-9A-Z]{4}$/);
    // The next change of the board takes the line away.
    await page.keyboard.press('n');
    await expect(page.locator('#problem')).toBeHidden();
    expect(errors).toEqual([]);
  });

test.describe('in German', () => {
  test.use({ locale: 'de-DE' });
  test('the line says why in the player\'s language', async ({ page }) => {
    await visit(page, 'daily-2999-01-01');
    await expect(page.locator('#problem')).toHaveText(
      'Das Tagesrätsel dieses Tages ist noch nicht erschienen. ' +
      'Stattdessen wird ein neues Rätsel gestellt.');
  });
});

test('a name typed into the address while playing opens its board; a bad one changes nothing',
     async ({ page }) => {
  await visit(page, 'WABA-9NYS');
  await page.keyboard.press('h');
  const lines = await game(page, () => kintrelPage.game.cyan_bits() + kintrelPage.game.yellow_bits());
  expect(lines).toBeGreaterThan(0);
  await page.evaluate(() => { location.hash = 'nonsense'; });
  await expect(page.locator('#problem')).toHaveText(
    'That is not a puzzle ID: an ID has eight letters and digits.');
  expect(await address(page)).toBe('#WABA-9NYS');
  expect(await game(page, () => kintrelPage.game.cyan_bits() + kintrelPage.game.yellow_bits()))
    .toBe(lines);
  await page.evaluate(() => { location.hash = 'KEGZ-8HYF'; });
  await expect.poll(() => checked_level(page)).toBe(2);
  expect(await target(page)).toEqual(carry_less(4099, 6007, 12));
  await expect(page.locator('#problem')).toBeHidden();
});

// The Qt program's boards for these IDs (written by its tests under KINTREL_QT_BUILD, build/native
// by default): the page's canvas must agree on every pixel outside the text cells, which either
// side fills from its own fonts.
const qt_boards = join(process.env.KINTREL_QT_BUILD || resolve(here, '../../build/native'),
                       'tests/qt/id-boards');
test.describe('the same ID on the page and in the Qt program', () => {
  test.use({ viewport: { width: 800, height: 900 }, deviceScaleFactor: 1 });
  for (const id of ['WABA-9NYS', 'RGRZ-JYJB', 'KEGZ-8HYF'])
    test(`${id} draws the same board`, async ({ page }) => {
      const png = join(qt_boards, `${id}.png`);
      test.skip(!existsSync(png) && !process.env.KINTREL_QT_BUILD,
                'no Qt boards: run the Qt tests first, or set KINTREL_QT_BUILD');
      await visit(page, id);
      // Two hints, as the Qt side gave them: lines, crossings and totals to compare too.
      await page.keyboard.press('h');
      await page.keyboard.press('h');
      const r = await page.evaluate(async ([board64, text64]) => {
        const decode = async (b64) => {
          const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
          const c = new OffscreenCanvas(bitmap.width, bitmap.height);
          const ctx = c.getContext('2d');
          ctx.drawImage(bitmap, 0, 0);
          return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
        };
        const qt = await decode(board64);
        const text = await decode(text64);
        const canvas = document.getElementById('board');
        const mine = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const out = { size: [canvas.width, canvas.height], qt: [qt.width, qt.height], compared: 0,
                      different: 0 };
        if (qt.width !== canvas.width || qt.height !== canvas.height)
          return out;
        for (let i = 0; i < qt.data.length; i += 4) {
          if (text.data[i] !== 0)
            continue; // a text cell, widened on the Qt side for the other fonts
          ++out.compared;
          if (qt.data[i] !== mine.data[i] || qt.data[i + 1] !== mine.data[i + 1] ||
              qt.data[i + 2] !== mine.data[i + 2])
            ++out.different;
        }
        return out;
      }, [readFileSync(png).toString('base64'),
          readFileSync(join(qt_boards, `${id}-text.png`)).toString('base64')]);
      expect(r.qt).toEqual(r.size);
      expect(r.compared).toBeGreaterThan(600000);
      expect(r.different).toBe(0);
    });
});
