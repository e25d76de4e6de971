// The page in the player's language, as the browser's preferred languages ask for it: <html lang>,
// every text the page shows or gives to assistive technology, the live status, the ended state,
// the board's own words, and the controls, which fit their captions in every layout. The texts
// are checked against the .po files as they stand, and the English page against the template.
import { test, expect } from '@playwright/test';
import { catalog } from './catalog.mjs';
import {
  blob_boxes, board_digest, change_languages, collect_errors, control_boxes,
  expect_controls_clear, geometry, open, page_languages, ready, steer_languages, url,
  whole_squares,
} from './kintrel.mjs';

// The browser's locales the tests ask with: the three languages of the catalog, and one it does
// not have, which is English.
const locales = [['de-DE', 'de'], ['fr-FR', 'fr'], ['es-ES', 'es'], ['ja-JP', 'en']];

// The page's marked texts, in document order: where each stands, what it is (its text or an
// attribute) and what it says, now or (as_built) in the page as the site serves it.
async function marked_texts(as_built) {
  const doc = as_built
    ? new DOMParser().parseFromString(await (await fetch(location.href)).text(), 'text/html')
    : document;
  return Array.from(doc.querySelectorAll('[data-catalog]')).flatMap((el) =>
    el.dataset.catalog.split(' ').map((what) => ({
      where: el.id || el.tagName.toLowerCase(),
      what,
      says: what === 'text' ? el.textContent : el.getAttribute(what),
    })));
}

// The page's texts that no mark covers: text in the body and the attributes a person or a screen
// reader meets. Left out: what the session writes (the live status, the table's numbers, the
// ended text, which is one of its marked versions) and what the page shows without its script.
function unmarked_texts() {
  const marks = (el, what) => (el.dataset.catalog || '').split(' ').includes(what);
  const out = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const el = node.parentElement;
    if (node.data.trim() && !el.closest('script, style, noscript, #status, tbody, #ended-text') &&
        !marks(el, 'text'))
      out.push(node.data.trim());
  }
  for (const el of document.querySelectorAll('*'))
    for (const what of ['aria-label', 'aria-roledescription', 'aria-description', 'title', 'alt',
                        'placeholder'])
      // The help picture's words are its own texts, which the game puts together (below).
      if (el.getAttribute(what) && !marks(el, what) && !(el.id === 'help-picture' && what === 'alt'))
        out.push(`${el.id || el.tagName.toLowerCase()} ${what}: ${el.getAttribute(what)}`);
  const description = document.querySelector('meta[name="description"]');
  if (!marks(description, 'content'))
    out.push(`description: ${description.content}`);
  return out;
}

for (const [locale, code] of locales)
  test.describe(`${locale} asks for ${code}`, () => {
    test.use({ locale });
    const words = catalog(code);

    test('every text is in the language: captions, names, title, status, the ended state',
         async ({ page }) => {
      const errors = collect_errors(page);
      await open(page, '0');
      expect(await page.evaluate(() => document.documentElement.lang)).toBe(code);
      // The name is the same in every language.
      expect(await page.title()).toBe('Kintrel');
      // The web app's manifest is the language's own, with its description.
      const href = await page.locator('link[rel="manifest"]').getAttribute('href');
      expect(href).toBe(code === 'en' ? 'manifest.webmanifest' : `manifest-${code}.webmanifest`);
      const manifest = await (await page.request.get(new URL(href, page.url()).href)).json();
      expect([manifest.name, manifest.description]).toEqual(['Kintrel', words.text(
          'Find two factors whose carry-less product matches the Target row.')]);
      // The English page as it was built is the catalog's keys; every marked text now says its
      // key in the language.
      const built = await page.evaluate(marked_texts, true);
      const shown = await page.evaluate(marked_texts, false);
      expect(shown.map((t) => `${t.where} ${t.what}`))
          .toEqual(built.map((t) => `${t.where} ${t.what}`));
      expect(shown.map((t) => t.says)).toEqual(built.map((t) => words.text(t.says)));
      // Among them, the captions, the level group, the board's name and role, the "?" button's
      // name and tooltip, the columns' caption and headers, and the help picture's OK.
      const keys = new Set(built.map((t) => `${t.where} ${t.what} ${t.says}`));
      for (const key of ['exit text Exit', 'new text New', 'reset text Reset', 'undo text Undo',
                         'redo text Redo', 'span text Easy', 'span text Medium', 'span text Hard',
                         'legend text Level', 'board aria-label Kintrel board',
                         'board aria-roledescription board', 'help-button aria-label Help',
                         'help-button title Help (F1)', 'columns-caption text Columns',
                         'th text Power', 'th text Target', 'th text Total', 'th text Difference',
                         'help-ok text OK', 'ended-title text Kintrel has ended',
                         'play-again text Play again'])
        expect(keys.has(key), key).toBe(true);
      // Nothing else the page shows is left in English but the names.
      expect(await page.evaluate(unmarked_texts)).toEqual(
          ['Kintrel', '© Tallow Brightmesh', 'Kintrel', '© Tallow Brightmesh']);
      // The help picture's words: its texts in the language, one after another.
      const picture_words = await page.locator('#help-picture').getAttribute('alt');
      const heading = 'Simple to play, yet mind-boggling!';
      const last = 'Hover over a yellow or blue blob and green arrows may appear. They mark the ' +
                   'totals that would change if you clicked it.';
      expect(picture_words.startsWith(words.text(heading) + ' '), picture_words).toBe(true);
      expect(picture_words.endsWith(' ' + words.text(last)), picture_words).toBe(true);
      // The accessibility tree names the board and the level group in the language.
      await expect(page.getByRole('application', { name: words.text('Kintrel board') }))
          .toBeVisible();
      await expect(page.getByRole('group', { name: words.text('Level') })).toBeVisible();
      await expect(page.getByRole('radio', { name: words.text('Medium') })).toBeVisible();

      // A toggle by keyboard: the live status says it in the language.
      for (let i = 0; i < 3; ++i)
        await page.keyboard.press('Tab');
      await expect(page.locator('#board')).toBeFocused();
      await page.keyboard.press('Home');
      await page.keyboard.press('Space');
      const wrong = await page.evaluate(() => kintrelPage.game.wrong_columns());
      expect(wrong).toBeGreaterThan(0);
      await expect(page.locator('#status')).toHaveText(
          words.fill(words.text('Yellow line, bit %d, now on.'), 8) + ' ' +
          words.fill(words.plural('%d column is wrong', wrong), wrong) + '.');

      // The ended state.
      await page.keyboard.press('Escape');
      await expect(page.locator('body')).toHaveAttribute('data-state', 'ended');
      await expect(page.locator('#ended-title')).toHaveText(words.text('Kintrel has ended'));
      await expect(page.locator('#ended-text'))
          .toHaveText(words.text('Your level is kept for the next game.'));
      await expect(page.locator('#play-again')).toHaveText(words.text('Play again'));
      expect(errors).toEqual([]);
    });

    test('a puzzle that cannot be drawn says so in the language', async ({ page }) => {
      await page.addInitScript(() => { window.kintrelTestRandom = ['fail']; });
      await page.goto(url());
      await expect(page.locator('body')).toHaveAttribute('data-state', 'ended');
      await expect(page.locator('#ended-text')).toHaveText(
          words.text("kintrel could not draw a puzzle: the system's random number source failed."));
      await expect(page.locator('#play-again')).toBeHidden();
    });

    test('a module that cannot run: the page still says so in the language', async ({ page }) => {
      // A module the browser cannot compile (a failed download never reaches the module's
      // abort in this Emscripten).
      await page.route('**/index.wasm', (route) =>
        route.fulfill({ contentType: 'application/wasm', body: 'no module' }));
      await page.goto(url());
      await expect(page.locator('body')).toHaveAttribute('data-state', 'ended');
      expect(await page.evaluate(() => document.documentElement.lang)).toBe(code);
      await expect(page.locator('#ended-title')).toHaveText(words.text('Kintrel has ended'));
      await expect(page.locator('#ended-text'))
          .toHaveText(words.text('Kintrel could not start in this browser.'));
      await expect(page.locator('#play-again')).toBeHidden();
    });

    test('the board\'s words are the language\'s, as an English page paints them once told',
         async ({ page, browser }) => {
      const errors = collect_errors(page);
      // One puzzle on both pages.
      const random = () => { window.kintrelTestRandom = [1]; };
      await page.addInitScript(random);
      await open(page, '0');
      const told = await browser.newContext({ locale: 'en-US', viewport: { width: 800, height: 900 },
                                              deviceScaleFactor: 1 });
      try {
        const english = await told.newPage();
        const english_errors = collect_errors(english);
        await english.addInitScript(random);
        await steer_languages(english, null);
        await open(english, '0');
        expect(await english.evaluate(() => document.documentElement.lang)).toBe('en');
        // The words stand right of the columns, under the board: the rest of the board is the
        // same in every language.
        const g = geometry(800, 900, 8);
        const left_of_words = (p) => p.evaluate((x) => {
          const data = document.getElementById('board').getContext('2d')
              .getImageData(0, 0, x, 900).data;
          let h = 2166136261;
          for (let i = 0; i < data.length; ++i)
            h = Math.imul(h ^ data[i], 16777619);
          return h >>> 0;
        }, g.label_x);
        expect(await left_of_words(english)).toBe(await left_of_words(page));
        const in_language = await board_digest(page);
        if (code === 'en')
          expect(await board_digest(english)).toBe(in_language);
        else
          expect(await board_digest(english)).not.toBe(in_language);
        // Told the language, the English page paints the same board, and speaks it throughout.
        await change_languages(english, [locale]);
        expect(await english.evaluate(() => document.documentElement.lang)).toBe(code);
        expect(await board_digest(english)).toBe(in_language);
        expect(await english.evaluate(marked_texts, false))
            .toEqual(await page.evaluate(marked_texts, false));
        expect(english_errors).toEqual([]);
      } finally {
        await told.close();
      }
      expect(errors).toEqual([]);
    });
  });

// The first of the player's languages that the game knows, in their order; English if none is.
test('the page takes the first of the preferred languages it knows, and follows a change',
     async ({ page }) => {
  const errors = collect_errors(page);
  await steer_languages(page, ['pt-BR', 'fr-CA', 'de']);
  await open(page, '0');
  const lang = () => page.evaluate(() => document.documentElement.lang);
  expect(await lang()).toBe('fr');
  for (const [languages, code] of [[['en-GB', 'de'], 'en'], [['ES'], 'es'],
                                   [['zh-Hant-TW', 'ja'], 'en'], [['x-klingon', 'de-AT'], 'de'],
                                   [[], 'en']]) {
    await change_languages(page, languages);
    expect(await lang(), languages.join(' ')).toBe(code);
    await expect(page.locator('#exit')).toHaveText(catalog(code).text('Exit'));
  }
  expect(errors).toEqual([]);
});

// The window's layout at 800 x 900 and at the least size that keeps it for each level: the
// captions fit, every control is a finger's target, none lies over another, over a blob or
// outside the viewport, and the blobs show whole on the page's own pixels.
const window_layouts = [
  { width: 800, height: 900, level: 0, n: 8 },
  { width: 800, height: 900, level: 2, n: 12 },
  { width: 534, height: 674, level: 0, n: 8 },
  { width: 630, height: 770, level: 1, n: 10 },
  { width: 726, height: 866, level: 2, n: 12 },
];

for (const [locale, code] of page_languages)
  test.describe(`${code}: the controls fit`, () => {
    test.use({ locale });

    for (const l of window_layouts)
      test(`${l.width} x ${l.height} at degree ${l.n}`, async ({ page }) => {
        const errors = collect_errors(page);
        await page.setViewportSize({ width: l.width, height: l.height });
        await open(page, String(l.level));
        expect(await page.evaluate(() => document.documentElement.dataset.layout)).toBe('fills');
        const blobs = blob_boxes({ x: 0, y: 0, width: l.width, height: l.height }, l.n);
        const squares = await whole_squares(page, await page.screenshot(), 10);
        const key = (p) => `${p.colour} ${p.x},${p.y}`;
        expect(squares.map(key).sort()).toEqual(blobs.map(key).sort());
        const controls = await control_boxes(page);
        expect(controls.length).toBe(11); // "?", the levels, the row, the notice and Puzzle
        expect_controls_clear(controls, blobs, { x: 0, y: 0, w: l.width, h: l.height });
        // The row after a size change, with the notice gone.
        await page.setViewportSize({ width: l.width + 1, height: l.height });
        await expect(page.locator('#notice')).toBeHidden();
        await ready(page);
        expect_controls_clear(await control_boxes(page),
                              blob_boxes({ x: 0, y: 0, width: l.width + 1, height: l.height }, l.n),
                              { x: 0, y: 0, w: l.width + 1, h: l.height });
        expect(errors).toEqual([]);
      });

    test('the help picture\'s OK and the ended state\'s Play again fit', async ({ page }) => {
      await page.setViewportSize({ width: 390, height: 844 });
      await open(page, '0');
      await page.keyboard.press('F1');
      await expect(page.locator('#help')).toBeVisible();
      const ok = await control_boxes(page, '#help-ok');
      expect(ok.length).toBe(1);
      expect_controls_clear(ok, [], { x: 0, y: 0, w: 390, h: 844 });
      await page.keyboard.press('Escape');
      await expect(page.locator('#help')).toBeHidden();
      await page.keyboard.press('Escape');
      await expect(page.locator('#play-again')).toBeFocused();
      const again = await control_boxes(page, '#play-again');
      expect(again.length).toBe(1);
      expect_controls_clear(again, [], { x: 0, y: 0, w: 390, h: 844 });
    });
  });
