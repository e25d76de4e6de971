// The page keeps the game in progress: a reload, a closed tab or a new visit finds the same board,
// lines, hints, clock and history; Exit ends it; a damaged, newer or foreign record is moved aside
// and told, never played or overwritten; a store that refuses costs the record, never the game.
import { test, expect } from '@playwright/test';
import { collect_errors, open_with, ready, url } from './kintrel.mjs';

const GAME_KEY = 'Tallow Brightmesh/kintrel/Game';

const state = (page) => page.evaluate(() => {
  const g = kintrelPage.game;
  return { fragment: g.fragment(), yellow: g.yellow_bits(), cyan: g.cyan_bits(),
           hints: g.hints_used(), seconds: g.elapsed_seconds(), undo: g.available(Module.command.undo) };
});

const fresh = (page, record) => open_with(page, GAME_KEY, record);

// Some moves: a hint, a line by the keyboard, and one undone.
async function play_some(page) {
  await page.keyboard.press('h');
  await page.locator('#board').focus();
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Space');
  await page.keyboard.press('Control+z');
}

test('a closed tab and a reload find the same game, its history and its clock', async ({ page, context }) => {
  const errors = collect_errors(page);
  await fresh(page);
  await play_some(page);
  await page.evaluate(() => kintrelPage.game.tick());
  const before = await state(page);
  expect(before.hints).toBe(1);
  expect(before.undo).toBe(true);
  // The tab closes; the next visit opens the site's address, with no name of a board in it.
  await page.close();
  const next = await context.newPage();
  await next.goto(url());
  await ready(next);
  const after = await state(next);
  expect({ ...after, seconds: 0 }).toEqual({ ...before, seconds: 0 });
  expect(after.seconds).toBeGreaterThanOrEqual(before.seconds);
  expect(await next.evaluate(() => location.hash)).toBe('#' + before.fragment);
  // The history came too: redo brings back the undone line.
  await next.keyboard.press('Control+y');
  expect((await state(next)).yellow + (await state(next)).cyan).not.toBe(before.yellow + before.cyan);
  // A reload with the board's own address in the bar keeps it as well.
  const redone = await state(next);
  await next.reload();
  await ready(next);
  expect({ ...(await state(next)), seconds: 0 }).toEqual({ ...redone, seconds: 0 });
  expect(errors).toEqual([]);
});

test('Exit ends the game: the next visit deals a new one', async ({ page }) => {
  await fresh(page);
  await play_some(page);
  const played = await state(page);
  await page.keyboard.press('Escape');
  await expect(page.locator('body')).toHaveAttribute('data-state', 'ended');
  expect(await page.evaluate((key) => localStorage.getItem(key), GAME_KEY)).toBeNull();
  await page.goto(url());
  await ready(page);
  const next = await state(page);
  expect(next.hints).toBe(0);
  expect(next.undo).toBe(false);
  expect(next.fragment).not.toBe(played.fragment);
});

const kept_aside = [
  ['a damaged record', 'kintrel game 1\npuzzle WABA-9NYS\n',
   'The saved game could not be read. It is kept aside, and a new game begins.'],
  ['a record of a newer version', 'kintrel game 7\nsomething new\n',
   'The saved game comes from a newer version of Kintrel. It is kept aside, and a new game begins.'],
  ['a record that is not ours', '{"board":[1,2,3]}',
   'Something else was stored where Kintrel keeps its game. It is kept aside, and a new game begins.'],
];
for (const [name, record, told] of kept_aside)
  test(`${name} is moved aside and told, and a new game plays`, async ({ page }) => {
    const errors = collect_errors(page);
    await fresh(page, record);
    await expect(page.locator('#problem')).toHaveText(told);
    const store = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    const aside = Object.keys(store).filter((k) => k.startsWith(GAME_KEY + '/kept aside '));
    expect(aside.length).toBe(1);
    expect(store[aside[0]]).toBe(record);
    // The game's own record now stands in its place.
    expect(store[GAME_KEY]).toMatch(/^kintrel game 1\n/);
    expect((await state(page)).hints).toBe(0);
    expect(errors).toEqual([]);
  });

test('a store that refuses every write costs the record, never the game', async ({ page }) => {
  const errors = collect_errors(page);
  await page.addInitScript(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await page.goto(url());
  await ready(page);
  await play_some(page);
  await page.keyboard.press('n');
  expect((await state(page)).hints).toBe(0);
  expect(errors).toEqual([]);
});

test('where a bad record cannot be moved aside it is left as it was', async ({ page }) => {
  await page.goto(url() + 'no-such-page');
  await page.evaluate((key) => { localStorage.clear(); localStorage.setItem(key, 'kintrel game 9\n'); },
                      GAME_KEY);
  await page.addInitScript(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await page.goto(url());
  await ready(page);
  await play_some(page);
  expect(await page.evaluate((key) => localStorage.getItem(key), GAME_KEY)).toBe('kintrel game 9\n');
});
