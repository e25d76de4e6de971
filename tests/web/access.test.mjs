// The page for everyone: axe-core's WCAG 2.2 AA rules in each state of the game (its puzzle menu
// and statistics open among them) and in each of its languages, the board's state in Chromium's accessibility tree before and after a toggle,
// and a whole puzzle solved by keyboard alone, with no hint and no pointer.
import { test, expect } from '@playwright/test';
import { createRequire } from 'node:module';
import { collect_errors, open, page_languages } from './kintrel.mjs';

const axe_script = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const wcag_22_aa = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// axe-core's findings for the page as it stands, one line each.
async function violations(page) {
  await page.addScriptTag({ path: axe_script });
  const found = await page.evaluate((tags) =>
    window.axe.run(document, { runOnly: { type: 'tag', values: tags } }), wcag_22_aa);
  return found.violations.map((v) =>
    `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The window's size in every language of the page, and a phone's in English.
const audits = [
  ...page_languages.map(([locale, code]) => ({ viewport: { width: 800, height: 900 }, locale,
                                               code })),
  { viewport: { width: 390, height: 844 }, locale: 'en-US', code: 'en' },
];

for (const { viewport, locale, code } of audits)
  test.describe(`at ${viewport.width} x ${viewport.height} in ${code}`, () => {
    test.use({ viewport, locale });

    test('axe-core finds nothing: started, menu and statistics open, help open, ended',
         async ({ page }) => {
      const errors = collect_errors(page);
      await open(page, '2');
      expect(await violations(page), 'started').toEqual([]);
      // A game counted, so that the table and the chart have figures and a bar.
      await page.evaluate(() => {
        while (!kintrelPage.game.solved())
          kintrelPage.apply(kintrelPage.game.hint());
      });
      await page.locator('#menu').click();
      expect(await violations(page), 'menu open').toEqual([]);
      await page.locator('.entry[data-command="statistics"]').click();
      await expect(page.locator('#chart svg')).toBeVisible();
      expect(await violations(page), 'statistics open').toEqual([]);
      await page.keyboard.press('Escape');
      await expect(page.locator('#statistics')).toBeHidden();
      await page.keyboard.press('F1');
      await expect(page.locator('#help-picture')).toHaveJSProperty('complete', true);
      expect(await violations(page), 'help open').toEqual([]);
      await page.keyboard.press('Escape');
      await expect(page.locator('#help')).toBeHidden();
      await page.keyboard.press('Escape');
      await expect(page.locator('#play-again')).toBeFocused();
      expect(await violations(page), 'ended').toEqual([]);
      expect(errors).toEqual([]);
    });
  });

// --- Chromium's accessibility tree ---

// The table of columns and the live region's text, as the accessibility tree gives them.
async function read_tree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const by_id = new Map(nodes.map((n) => [n.nodeId, n]));
  const role = (n) => n.role && n.role.value;
  const name = (n) => (n.name && n.name.value) || '';
  const descendants = (n) => (n.childIds || []).map((id) => by_id.get(id)).filter(Boolean)
      .flatMap((c) => [c, ...descendants(c)]);
  const table = nodes.find((n) => role(n) === 'table' && name(n) === 'Columns');
  const rows = descendants(table).filter((n) => role(n) === 'row').map((row) =>
    descendants(row).filter((c) => ['rowheader', 'cell', 'columnheader'].includes(role(c)))
        .map(name));
  const status = nodes.find((n) => role(n) === 'status');
  const said = descendants(status).filter((n) => role(n) === 'StaticText').map(name).join('');
  return { header: rows[0], rows: rows.slice(1), said };
}

test('the accessibility tree shows the Total and the wrong columns change with a toggle',
     async ({ page }) => {
  await open(page, '0');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Accessibility.enable');
  // To the board by keyboard: "?", the level group, the board.
  for (let i = 0; i < 3; ++i)
    await page.keyboard.press('Tab');
  await expect(page.locator('#board')).toBeFocused();
  // Cyan's last line (bit 0) on: with no yellow line the Total stays 0 everywhere.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('End');
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowUp');
  const before = await read_tree(cdp);
  expect(before.header).toEqual(['Power', 'Target', 'Total', 'Difference']);
  expect(before.rows.map((r) => r[0])).toEqual(
      Array.from({ length: 17 }, (_, k) => String(16 - k)));
  expect(before.rows.every((r) => r[2] === '0')).toBe(true);
  expect(before.said).toMatch(/^Cursor on yellow line, bit 0, off/);

  // Yellow bit 0 on: the Total gains a 1 at power 0, and the count of wrong columns follows.
  await page.keyboard.press('Space');
  const after = await read_tree(cdp);
  const wrong = (rows) => rows.filter((r) => r[3] !== '0').length;
  expect(after.rows[16].slice(0, 3)).toEqual(['0', before.rows[16][1], '1']);
  expect(after.rows.slice(0, 16)).toEqual(before.rows.slice(0, 16));
  expect(wrong(after.rows)).toBe(wrong(before.rows) + (before.rows[16][1] === '1' ? -1 : 1));
  const count = wrong(after.rows);
  expect(after.said).toBe(`Yellow line, bit 0, now on. ${count} column${count === 1 ? ' is' : 's are'} wrong.`);
});

// --- a whole puzzle by keyboard ---

// Two factors of degree n at most, with 0/1 coefficients, whose product is the Target row: each
// column counts the crossings of a yellow and a cyan line, so the product is taken without
// carries between columns. The yellow one is tried in turn, the cyan one follows by division
// from the highest power down.
function factor(target, n) {
  const top = target.findLastIndex((v) => v !== 0);
  for (let yellow = 1; yellow < 1 << (n + 1); ++yellow) {
    const dy = 31 - Math.clz32(yellow);
    if (top - dy > n || top < dy)
      continue;
    const rest = [...target];
    let cyan = 0;
    let fits = true;
    for (let k = top - dy; k >= 0 && fits; --k) {
      const c = rest[k + dy];
      fits = c === 0 || c === 1;
      cyan |= c << k;
      for (let j = 0; j <= dy && c === 1; ++j)
        rest[k + j] -= (yellow >> j) & 1;
    }
    if (fits && rest.every((v) => v === 0))
      return { yellow, cyan };
  }
  throw new Error('the target has no factors of degree ' + n);
}

for (const [level, n] of [[0, 8], [2, 12]])
  test(`a whole puzzle solved by keyboard alone, with no hint: degree ${n}`, async ({ page }) => {
    const errors = collect_errors(page);
    await open(page, String(level));
    // A player reads the Target from the table of columns, as a screen reader does.
    const target = await page.evaluate(() =>
      Array.from(document.querySelectorAll('#columns tbody tr'))
          .map((tr) => Number(tr.cells[1].textContent)).reverse());
    expect(target.length).toBe(2 * n + 1);
    const { yellow, cyan } = factor(target, n);
    for (let i = 0; i < 3; ++i)
      await page.keyboard.press('Tab');
    await expect(page.locator('#board')).toBeFocused();
    const status = page.locator('#status');
    // Each factor's lines from the first (bit n) to the last (bit 0); Enter toggles as Space
    // does, on every other line, and never leaves the game.
    let toggles = 0;
    for (const [name, mask, across] of [['yellow', yellow, null], ['cyan', cyan, 'ArrowDown']]) {
      if (across)
        await page.keyboard.press(across);
      await page.keyboard.press('Home');
      await expect(status).toContainText(`Cursor on ${name} line, bit ${n}`);
      for (let bit = n; bit >= 0; --bit) {
        if ((mask >> bit) & 1)
          await page.keyboard.press(++toggles % 2 ? 'Space' : 'Enter');
        if (bit > 0)
          await page.keyboard.press('ArrowRight');
      }
    }
    await expect(status).toHaveText(/Congratulations! Solved in \d+ seconds?\.$/);
    expect(await page.evaluate(() =>
      [kintrelPage.game.yellow_bits(), kintrelPage.game.cyan_bits()])).toEqual([yellow, cyan]);
    await expect(page.locator('body')).toHaveAttribute('data-state', 'playing');
    expect(errors).toEqual([]);
  });
