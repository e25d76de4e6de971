// The page's puzzle menu and statistics: the menu copies the board's link, opens the daily and
// shares a solve; finished games are counted, kept in the browser's store and shown with their
// chart; Reset asks first; a record that cannot be used is moved aside and told, and a store that
// refuses costs the statistics, never the game.
import { test, expect } from '@playwright/test';
import { change_languages, collect_errors, open_with, ready, steer_languages, url }
  from './kintrel.mjs';

const STATISTICS_KEY = 'Tallow Brightmesh/kintrel/Statistics';

const fresh = (page, record) => open_with(page, STATISTICS_KEY, record);

// Hints until the board is solved.
async function solve(page) {
  await page.evaluate(() => {
    while (!kintrelPage.game.solved())
      kintrelPage.apply(kintrelPage.game.hint());
  });
}

const row_of = (page, level) => page.locator('#statistics-table tbody tr').nth(level)
  .locator('td').allTextContents();

test('the puzzle menu copies the board, opens the daily and shares a solve', async ({ page, context }) => {
  const errors = collect_errors(page);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.addInitScript(() => {
    window.kintrelShared = [];
    navigator.share = (data) => { window.kintrelShared.push(data); return Promise.resolve(); };
  });
  await steer_languages(page, null);
  await fresh(page);
  const menu = page.locator('#menu');
  await menu.click();
  await expect(menu).toHaveAttribute('aria-expanded', 'true');
  const id = await page.evaluate(() => kintrelPage.game.fragment());
  await expect(page.locator('#menu-heading')).toHaveText(`Puzzle ${id}`);
  await change_languages(page, ['de']);
  await expect(page.locator('#menu-heading')).toHaveText(`Rätsel ${id}`);
  await change_languages(page, ['en']);
  // Share result waits for a solve; the page has no paste, it reads its address.
  await expect(page.locator('.entry')).toHaveText(['Copy puzzle', 'Daily puzzle', 'Share result',
                                                   'Statistics']);
  await expect(page.locator('.entry[data-command="share"]')).toHaveAttribute('aria-disabled', 'true');
  await page.locator('.entry[data-command="copy"]').click();
  await expect(page.locator('#menu-list')).toBeHidden();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(`${url()}#${id}`);
  // Escape closes the menu and gives its button the focus back; the game goes on.
  await menu.click();
  await page.keyboard.press('Escape');
  await expect(page.locator('#menu-list')).toBeHidden();
  await expect(menu).toBeFocused();
  await expect(page.locator('body')).toHaveAttribute('data-state', 'playing');
  // A press outside closes it too, and the board takes no toggle from it.
  await menu.click();
  await page.mouse.click(5, 890);
  await expect(page.locator('#menu-list')).toBeHidden();
  await menu.click();
  await page.locator('.entry[data-command="daily"]').click();
  const today = new Date().toISOString().slice(0, 10);
  await expect.poll(() => page.evaluate(() => location.hash)).toMatch(`#daily-${today}-`);
  await solve(page);
  await menu.click();
  await page.locator('.entry[data-command="share"]').click();
  const shared = await page.evaluate(() => window.kintrelShared);
  expect(shared.length).toBe(1);
  expect(shared[0].text).toContain(`Kintrel daily puzzle ${today}`);
  expect(shared[0].text).toContain(`${url()}#daily-${today}-`);
  expect(errors).toEqual([]);
});

test('games are counted, kept for the next visit and shown; Reset asks first', async ({ page }) => {
  const errors = collect_errors(page);
  await steer_languages(page, null);
  await fresh(page);
  // One board left unsolved after a move, then one solved with hints, both at Easy.
  await page.keyboard.press('h');
  await page.keyboard.press('n');
  await solve(page);
  await page.keyboard.press('n');
  expect(await page.evaluate((key) => localStorage.getItem(key), STATISTICS_KEY))
    .toMatch(/^kintrel statistics 1\nlevel 0 played 2 solved 1 clean 0 /);
  await page.reload();
  await ready(page);
  await page.locator('#menu').click();
  await page.locator('.entry[data-command="statistics"]').click();
  const view = page.locator('#statistics');
  await expect(view).toBeVisible();
  await expect(page.locator('#close-statistics')).toBeFocused();
  const easy = await row_of(page, 0);
  expect(easy.slice(0, 3)).toEqual(['2', '1', '0']);
  expect(easy[3]).toMatch(/^\d+ s$/);
  expect(easy[5]).toBe('0 days');
  // The chart of the level in play: one bar, and its time as a sentence.
  await expect(page.locator('#chart-level')).toHaveValue('0');
  await expect(page.locator('#chart svg rect[fill="#00ffff"]')).toHaveCount(1);
  await expect(page.locator('#chart-text')).toHaveText(/^The last solve time, in seconds: \d+\.$/);
  await page.locator('#chart-level').selectOption('2');
  await expect(page.locator('#chart svg rect[fill="#00ffff"]')).toHaveCount(0);
  await expect(page.locator('#chart-text')).toHaveText('No solve times yet.');
  // A new preferred language rewrites the open view's figures and sentence, and back.
  await change_languages(page, ['de']);
  expect((await row_of(page, 0))[5]).toBe('0 Tage');
  await expect(page.locator('#chart-text')).toHaveText('Noch keine Lösungszeiten.');
  await change_languages(page, ['en']);
  expect((await row_of(page, 0))[5]).toBe('0 days');
  // Reset asks; Escape and Keep statistics keep them, Reset statistics clears and keeps zeros.
  for (const answer of ['Escape', 'Keep statistics']) {
    await page.locator('#reset-statistics').click();
    await expect(page.locator('#reset-question')).toBeVisible();
    if (answer === 'Escape')
      await page.keyboard.press('Escape');
    else
      await page.getByRole('button', { name: answer }).click();
    await expect(page.locator('#reset-question')).toBeHidden();
    expect((await row_of(page, 0))[0]).toBe('2');
  }
  await page.locator('#reset-statistics').click();
  await page.locator('#reset-question').getByRole('button', { name: 'Reset statistics' }).click();
  expect((await row_of(page, 0)).slice(0, 2)).toEqual(['0', '0']);
  expect(await page.evaluate((key) => localStorage.getItem(key), STATISTICS_KEY))
    .toMatch(/^kintrel statistics 1\nlevel 0 played 0 solved 0 /);
  // Escape closes the view, not the game.
  await page.keyboard.press('Escape');
  await expect(view).toBeHidden();
  await expect(page.locator('body')).toHaveAttribute('data-state', 'playing');
  expect(errors).toEqual([]);
});

const kept_aside = [
  ['a damaged record', 'kintrel statistics 1\nlevel 0 played x\n',
   'The statistics kept in this browser could not be read. They are kept aside, and counting ' +
   'starts afresh.'],
  ['a record of a newer version', 'kintrel statistics 2\nend\n',
   'The statistics kept in this browser come from a newer version of Kintrel. They are kept ' +
   'aside, and counting starts afresh.'],
  ['a record that is not ours', '{"played":3}',
   'Something else was stored where Kintrel keeps its statistics. It is kept aside, and ' +
   'counting starts afresh.'],
];
for (const [name, record, told] of kept_aside)
  test(`statistics: ${name} is moved aside and told, and counting starts afresh`, async ({ page }) => {
    const errors = collect_errors(page);
    await fresh(page, record);
    await expect(page.locator('#problem')).toHaveText(told);
    await page.keyboard.press('h');
    await page.keyboard.press('n');
    const store = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    const aside = Object.keys(store).filter((k) => k.startsWith(STATISTICS_KEY + '/kept aside '));
    expect(aside.length).toBe(1);
    expect(store[aside[0]]).toBe(record);
    expect(store[STATISTICS_KEY]).toMatch(/^kintrel statistics 1\nlevel 0 played 1 solved 0 /);
    expect(errors).toEqual([]);
  });

test('a store that refuses the statistics tells it once, and the game and its figures go on', async ({ page }) => {
  const errors = collect_errors(page);
  await page.addInitScript(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await page.goto(url());
  await ready(page);
  await page.keyboard.press('h');
  await page.keyboard.press('n');
  await expect(page.locator('#problem')).toHaveText(
    'The statistics could not be saved in this browser. The game goes on without them.');
  await page.keyboard.press('h');
  await page.keyboard.press('n');
  await expect(page.locator('#problem')).toBeHidden();
  await page.evaluate(() => kintrelPage.open_statistics());
  expect((await row_of(page, 0))[0]).toBe('2');
  expect(errors).toEqual([]);
});
