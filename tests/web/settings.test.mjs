// The level buttons and the settings store: the arrow keys in the level group, a newline in the
// stored text, Play again, and a store that is disabled or full.
import { test, expect } from '@playwright/test';
import {
  LEVEL_KEY, blob_centre, checked_level, collect_errors, colour, degree_shown, geometry, open,
  pixel, ready, stop_clock, stored, url,
} from './kintrel.mjs';

async function escape(page) {
  await page.keyboard.press('Escape');
  await expect(page.locator('body')).toHaveAttribute('data-state', 'ended');
}

async function exit(page) {
  await page.click('#exit');
  await expect(page.locator('body')).toHaveAttribute('data-state', 'ended');
}

// A newline in the stored text is blank space around the number, which the table of shared
// cases cannot write.
test('stored "1\\n": Medium, and Escape and Exit store 1', async ({ page }) => {
  for (const leave of [escape, exit]) {
    await open(page, '1\n');
    expect(await checked_level(page)).toBe(1);
    expect(await degree_shown(page)).toBe(10);
    await leave(page);
    expect(await stored(page)).toBe('1');
  }
});

test('a level button plays its level at once; clicking it again draws anew', async ({ page }) => {
  await open(page, undefined);
  await page.click('#hard');
  expect(await degree_shown(page)).toBe(12);
  await page.click('#medium');
  expect(await degree_shown(page)).toBe(10);
  // A bit set, then the checked button clicked again: a new puzzle starts with both factors
  // clear, so the line is gone.
  const { width, height } = page.viewportSize();
  const g = geometry(width, height, 10);
  const blob = blob_centre(g, 'upper_left_yellow', 3);
  const line = [g.X0 + 3 * g.c + 10, g.Y0 + g.N - 3 * g.c + 10];
  await page.mouse.click(blob.x, blob.y);
  expect(await pixel(page, ...line)).toEqual(colour.yellow);
  await page.click('#medium');
  expect(await checked_level(page)).toBe(1);
  expect(await pixel(page, ...line)).toEqual(colour.grid);
  // The arrow keys move within the group and each move plays that level.
  await page.keyboard.press('ArrowDown');
  expect(await checked_level(page)).toBe(2);
  expect(await degree_shown(page)).toBe(12);
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  expect(await checked_level(page)).toBe(0);
  expect(await degree_shown(page)).toBe(8);
  await escape(page);
  expect(await stored(page)).toBe('0');
});

test('the ended state offers Play again, which brings the same board back', async ({ page }) => {
  const errors = collect_errors(page);
  // The page's clock stands still but for the seconds run on purpose.
  await stop_clock(page, new Date('2026-01-01T00:00:01Z'));
  await open(page, undefined);
  await page.click('#medium');
  // Two lines lit and three seconds played.
  await page.evaluate(() => kintrelPage.apply(kintrelPage.game.hint()));
  await page.evaluate(() => kintrelPage.apply(kintrelPage.game.hint()));
  await page.clock.runFor(3000);
  const board = () => page.evaluate(() => {
    const game = kintrelPage.game;
    return [game.target_row(), game.yellow_bits(), game.cyan_bits(), game.elapsed_seconds()];
  });
  const before = await board();
  expect(before[3]).toBe(3);
  expect(before[1] + before[2]).toBeGreaterThan(0);
  await escape(page);
  await expect(page.locator('#play-again')).toBeFocused();
  await expect(page.locator('#board')).toBeHidden();
  // The game no longer listens.
  await page.keyboard.press('n');
  await page.keyboard.press('F1');
  await expect(page.locator('#help')).toBeHidden();
  // A minute away counts nothing.
  await page.clock.runFor(60_000);
  await page.click('#play-again');
  await ready(page);
  expect(await checked_level(page)).toBe(1);
  expect(await degree_shown(page)).toBe(10);
  expect(await board()).toEqual(before);
  await expect(page.locator('#levels input[value="1"]')).toBeFocused();
  await expect(page.locator('#notice')).toBeVisible();
  await page.clock.runFor(1000);
  expect((await board())[3]).toBe(4);
  // N still draws a new puzzle.
  await page.keyboard.press('n');
  expect((await board())[0]).not.toEqual(before[0]);
  expect(errors).toEqual([]);
});

test.describe('a store that cannot be used', () => {
  test('disabled storage: the game starts at Easy, plays, and ends', async ({ page }) => {
    const errors = collect_errors(page);
    await page.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The store is disabled.', 'SecurityError'); },
      });
    });
    await page.goto(url());
    await ready(page);
    expect(await checked_level(page)).toBe(0);
    await page.click('#hard');
    expect(await degree_shown(page)).toBe(12);
    await exit(page);
    await page.click('#play-again');
    await ready(page);
    // The same board again, at the level it was played at.
    expect(await checked_level(page)).toBe(2);
    await escape(page);
    expect(errors).toEqual([]);
  });

  test('full storage: the stored level is read, and a write that throws is ignored',
       async ({ page }) => {
    const errors = collect_errors(page);
    await page.goto(url() + 'no-such-page');
    await page.evaluate((key) => localStorage.setItem(key, '2'), LEVEL_KEY);
    await page.addInitScript(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The store is full.', 'QuotaExceededError');
      };
    });
    await page.goto(url());
    await ready(page);
    expect(await checked_level(page)).toBe(2);
    await page.click('#easy');
    await escape(page);
    expect(await page.evaluate((key) => localStorage.getItem(key), LEVEL_KEY)).toBe('2');
    expect(errors).toEqual([]);
  });
});
