// The page's own side of the keys and the help picture: Meta letters, Undo and Redo's state, the
// browser's F1 kept away, the picture's faces and loading, the clock behind it, the tab order.
import { test, expect } from '@playwright/test';
import { board_digest, collect_errors, open, stop_clock } from './kintrel.mjs';

test('a letter with Meta is no command', async ({ page }) => {
  const errors = collect_errors(page);
  await open(page, undefined);
  const fresh = await board_digest(page);
  for (const key of ['Meta+h', 'Meta+Shift+H', 'Meta+n'])
    await page.keyboard.press(key);
  expect(await board_digest(page)).toBe(fresh);
  expect(errors).toEqual([]);
});

test('Undo and Redo say when they can act, keep their focus, and take Cmd as Ctrl',
     async ({ page }) => {
  const errors = collect_errors(page);
  await open(page, undefined);
  const undo = page.locator('#undo');
  const redo = page.locator('#redo');
  await expect(undo).toHaveAttribute('aria-disabled', 'true');
  await expect(redo).toHaveAttribute('aria-disabled', 'true');
  const fresh = await board_digest(page);
  await page.keyboard.press('h');
  const hinted = await board_digest(page);
  expect(hinted).not.toBe(fresh);
  await expect(undo).toHaveAttribute('aria-disabled', 'false');
  // A click on Undo takes the hint back; the button keeps the focus with nothing left to undo.
  await undo.focus();
  await page.keyboard.press('Enter');
  expect(await board_digest(page)).toBe(fresh);
  await expect(undo).toHaveAttribute('aria-disabled', 'true');
  await expect(undo).toBeFocused();
  await expect(redo).toHaveAttribute('aria-disabled', 'false');
  // A Mac keyboard's Cmd+Shift+Z redoes, Cmd+Z undoes.
  await page.keyboard.press('Meta+Shift+Z');
  expect(await board_digest(page)).toBe(hinted);
  await page.keyboard.press('Meta+z');
  expect(await board_digest(page)).toBe(fresh);
  await page.keyboard.press('Control+y');
  expect(await board_digest(page)).toBe(hinted);
  expect(errors).toEqual([]);
});

test('"?" opens the help picture; F1 while it is open opens no page of the browser',
     async ({ page, context }) => {
  const errors = collect_errors(page);
  await open(page, undefined);
  const help = page.locator('#help');
  await page.click('#help-button');
  await expect(help).toBeVisible();
  expect(await page.locator('#help-picture').evaluate(async (img) => {
    await img.decode();
    return [img.naturalWidth, img.naturalHeight];
  })).toEqual([530, 520]);
  // F1 while it is open: no error, and not the browser's help page.
  await page.keyboard.press('F1');
  await page.keyboard.press('F1');
  await expect(help).toBeVisible();
  expect(context.pages().length).toBe(1);
  expect(errors).toEqual([]);
});

test('F1 opens the help picture, with the browser\'s own F1 prevented; OK closes it',
     async ({ page, context }) => {
  await open(page, undefined);
  await page.evaluate(() => {
    window.f1_prevented = [];
    window.addEventListener('keydown', (e) => {
      if (e.key === 'F1')
        window.f1_prevented.push(e.defaultPrevented);
    });
  });
  await page.keyboard.press('F1');
  await expect(page.locator('#help')).toBeVisible();
  await expect(page.locator('#help-ok')).toBeFocused();
  await page.click('#help-ok');
  await expect(page.locator('#help')).toBeHidden();
  // It opens again afterwards: the guard was released.
  await page.keyboard.press('F1');
  await expect(page.locator('#help')).toBeVisible();
  await page.keyboard.press('Enter');
  await expect(page.locator('#help')).toBeHidden();
  expect(await page.evaluate(() => window.f1_prevented)).toEqual([true, true]);
  expect(context.pages().length).toBe(1);
});

test('the "?" button shows the blue face while pressed and the green face otherwise',
     async ({ page }) => {
  await open(page, undefined);
  const shown = () => page.evaluate(() =>
    Array.from(document.querySelectorAll('#help-button img'))
        .filter((img) => getComputedStyle(img).display !== 'none')
        .map((img) => img.getAttribute('src')));
  expect(await shown()).toEqual(['help-face-green.png']);
  await page.mouse.move(105, 35);
  await page.mouse.down();
  expect(await shown()).toEqual(['help-face-blue.png']);
  await page.mouse.up();
  await expect(page.locator('#help')).toBeVisible();
  await page.keyboard.press('Escape');
  await page.focus('#help-button');
  expect(await shown()).toEqual(['help-face-green.png']);
});

test('the clock counts while the help picture is open', async ({ page }) => {
  // The page's clock stands still but for the ten seconds run on purpose.
  await stop_clock(page, new Date('2026-01-01T00:00:01Z'));
  await open(page, undefined);
  await page.keyboard.press('F1');
  await page.clock.runFor(10_000);
  await page.keyboard.press('Escape');
  // Hints solve the puzzle; the success banner's news goes to screen readers too.
  const status = page.locator('#status');
  for (let i = 0; i < 30 && !(await status.textContent()).startsWith('Congratulations'); ++i)
    await page.keyboard.press('h');
  await expect(status).toHaveText('Congratulations! Solved in 10 seconds.');
});

test('Tab visits "?", the level group, the board, Exit, New, Reset, Undo and Redo, in that order',
     async ({ page }) => {
  await open(page, '1');
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.type === 'radio' ? 'level ' + e.value : e.id;
  });
  const order = [];
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  expect(order).toEqual(['help-button', 'level 1', 'board', 'exit', 'new', 'reset', 'undo',
                         'redo']);
  // And back the other way.
  const back = [];
  for (let i = 0; i < 7; ++i) {
    await page.keyboard.press('Shift+Tab');
    back.push(await focused());
  }
  expect(back).toEqual(['undo', 'reset', 'new', 'exit', 'board', 'level 1', 'help-button']);
});

test('the help picture comes after the first board, before the first "?"', async ({ page }) => {
  const requests = [];
  page.on('request', (r) => requests.push(r.url().split('/').pop()));
  await open(page, undefined);
  // No "?" and no F1: the picture arrives on its own, whole.
  await expect.poll(() => page.locator('#help-picture').evaluate((img) =>
    [img.complete, img.naturalWidth, img.naturalHeight])).toEqual([true, 530, 520]);
  // Its request starts after the first board was painted.
  const [board_at, picture_at] = await page.evaluate(() => [
    performance.getEntriesByName('kintrel-first-board')[0].startTime,
    performance.getEntriesByType('resource')
        .find((e) => e.name.endsWith('/help-picture.png')).startTime,
  ]);
  expect(picture_at).toBeGreaterThan(board_at);
  expect(requests.filter((r) => r === 'help-picture.png').length).toBe(1);
  await page.keyboard.press('F1');
  await expect(page.locator('#help')).toBeVisible();
});

// A dialog's close event comes a task after it has closed. F1 in between (a fast Escape, F1)
// must still open the picture, and the late event must not close the session's new visit.
test('F1 right after the picture closed opens it again, and the late close event keeps it', async ({ page }) => {
  await open(page, undefined);
  await page.keyboard.press('F1');
  await expect(page.locator('#help')).toBeVisible();
  // Resolved by the close event, after the page's own listener (registered first) has run.
  await page.evaluate(() => new Promise((done) => {
    const help = document.getElementById('help');
    help.addEventListener('close', done, { once: true });
    help.close(); // the close event is queued, not yet fired
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F1', bubbles: true }));
  }));
  // The picture and the session's visit stand.
  expect(await page.locator('dialog[open]').count()).toBe(1);
  await page.click('#help-ok');
  expect(await page.locator('dialog[open]').count()).toBe(0);
  await page.keyboard.press('F1');
  expect(await page.locator('dialog[open]').count()).toBe(1);
});
