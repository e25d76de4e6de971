// The shared behaviour table (tests/conformance/scenarios.txt) played on the page in Chromium:
// every scenario through the browser's own events, with the table's random values, and every
// outcome compared where it is checked.
import { test, expect } from '@playwright/test';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { LEVEL_KEY, checked_level, collect_errors, ready, stop_clock, url } from './kintrel.mjs';

// The table as the C++ reader reads it, which the web tree's build writes as JSON beside the site
// (tests/conformance/scenarios_json.hpp says what each scenario and step holds).
const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.KINTREL_WEB_SITE || resolve(here, '../../build/web/site');
const table = join(dirname(site), 'tests/conformance/scenarios.json');
if (!existsSync(table))
  throw new Error(`no ${table}: build the web tree first (tools/test-web.sh does)`);
const scenarios = JSON.parse(readFileSync(table, 'utf8'));
const needs_window_layout = (scenario) => scenario.needs.includes('window_layout');

// The table's clock moves only when a scenario says so: the page's time stands still otherwise.
const clock_start = new Date('2026-01-01T00:00:00Z');

// The place a key is typed in, as the table names it: the focus goes there first.
async function focus(page, place) {
  switch (place) {
  case 'levels':
    await page.focus('#levels input:checked');
    break;
  case 'push_button':
    await page.focus('#reset');
    break;
  case 'help_button':
    await page.focus('#help-button');
    break;
  case 'picture':
    await page.focus('#help-ok');
    break;
  case 'board_stop':
    // The board itself is the stop.
    await page.focus('#board');
    break;
  default:
    // The game window itself, no control focused.
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
  }
}

// The table's key words that the browser names otherwise.
const KEYS = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown' };

async function key(page, step) {
  await focus(page, step.place);
  const modifiers = [];
  if (step.shift)
    modifiers.push('Shift');
  if (step.ctrl)
    modifiers.push('Control');
  if (step.alt)
    modifiers.push('Alt');
  for (const m of modifiers)
    await page.keyboard.down(m);
  await page.keyboard.press(step.key === 'char' ? step.character : (KEYS[step.key] || step.key));
  for (const m of modifiers.reverse())
    await page.keyboard.up(m);
}

// A button the table names: the page's controls carry the table's names as their ids.
const button_selector = (what) => (what === 'help' ? '#help-button' : '#' + what);

// The board has taken the viewport's size and the game has been told of it.
async function fitted(page, width, height) {
  await expect.poll(() => page.evaluate(() => {
    const b = document.getElementById('board');
    return [b.clientWidth, b.clientHeight, kintrelPage.size.join('x')];
  })).toEqual([width, height, width + 'x' + height]);
}

function bits(mask) {
  const out = [];
  for (let bit = 0; bit < 32; ++bit)
    if ((mask >>> bit) & 1)
      out.push(bit);
  return out;
}

// The page's own view of each outcome: its controls and its store as they stand, and the game
// the page plays for the board's state.
async function outcome(page, what, left) {
  const game = (call) => page.evaluate(call);
  switch (what) {
  case 'lit-yellow':
    return bits(await game(() => kintrelPage.game.yellow_bits()));
  case 'lit-cyan':
    return bits(await game(() => kintrelPage.game.cyan_bits()));
  case 'total':
    return game(() => kintrelPage.game.total_row());
  case 'target':
    return game(() => kintrelPage.game.target_row());
  case 'solved':
    return [(await game(() => kintrelPage.game.solved())) ? 1 : 0];
  case 'level':
    return [await checked_level(page)];
  case 'degree':
    return [await game(() => kintrelPage.game.degree())];
  case 'notice':
    return [(await page.locator('#notice').isVisible()) ? 1 : 0];
  case 'help-open':
    return [await page.locator('dialog[open]').count()];
  case 'seconds':
    return [await game(() => kintrelPage.game.elapsed_seconds())];
  case 'ended':
    // A page that was left has ended there.
    return [left || (await page.locator('body').getAttribute('data-state')) === 'ended' ? 1 : 0];
  case 'stored': {
    if (left)
      await page.goto(url() + 'no-such-page');
    const text = await page.evaluate((k) => localStorage.getItem(k), LEVEL_KEY);
    return text === null ? null : [text];
  }
  default:
    throw new Error(`no outcome '${what}' on the page`);
  }
}

function expected(step) {
  // The store holds the decimal text of the number.
  if (step.what === 'stored')
    return step.values === null ? null : [String(step.values[0])];
  return step.values;
}

// Where a size gives a cell too small for a finger, the page gives the board a size of its own
// and the page scrolls, where the window keeps its client size: rows that take such a size say
// 'needs window_layout', the page leaves them out, and phone.test.mjs plays the page's own
// layout. The stored level decides, or the largest one where a row chooses a level; the game's
// own rule (touch_layout) answers for each size the row takes.
function sizes_and_level(scenario) {
  const stored = scenario.stored.kind === 'integer' ? scenario.stored.value : 0;
  const chooses = scenario.steps.some((s) =>
    s.kind === 'click' && ['easy', 'medium', 'hard'].includes(s.button));
  const level = chooses ? 2 : ([0, 1, 2].includes(stored) ? stored : 0);
  const sizes = [scenario, ...scenario.steps.filter((s) => s.kind === 'resize')]
      .map((size) => [size.width, size.height]);
  return { level, sizes };
}

// The declaration and the game's own rule agree, so that no row is left out unseen and none
// that the page lays out by itself is played as if the board kept the window's size.
test('the rows that need the window layout are the ones the page lays out by itself',
     async ({ page }) => {
  await page.goto(url());
  await ready(page);
  const rows = scenarios.map(sizes_and_level);
  const own = await page.evaluate((rows) => rows.map(({ level, sizes }) => {
    const game = new Module.game([]);
    game.start(level);
    const lays_out_its_own = sizes.some(([w, h]) => !game.touch_layout(w, h).fills_viewport);
    game.delete();
    return lays_out_its_own;
  }), rows);
  const undeclared = scenarios.filter((s, i) => own[i] !== needs_window_layout(s))
      .map((s) => `${s.name} (line ${s.line})`);
  expect(undeclared).toEqual([]);
  // The rule is not idle: the table has rows on both sides of it.
  expect(own.filter(Boolean).length).toBeGreaterThan(0);
  expect(own.filter((o) => !o).length).toBeGreaterThan(0);
});

// The rows the page plays: those of the window's own layout stay out, and so do those that need
// a command the page does not offer (the reader says which).
for (const scenario of scenarios.filter((s) => !needs_window_layout(s) && s.on_page))
  test(`${scenario.name} (scenarios.txt line ${scenario.line})`, async ({ page }) => {
    const errors = collect_errors(page);
    await stop_clock(page, clock_start);
    await page.setViewportSize({ width: scenario.width, height: scenario.height });
    // The random source's answers reach the game before it starts; 'fail' stays a failure.
    await page.addInitScript((random) => { window.kintrelTestRandom = random; },
                             scenario.random);
    await page.goto(url() + 'no-such-page');
    await page.evaluate(([k, stored]) => {
      localStorage.clear();
      if (stored.kind === 'integer')
        localStorage.setItem(k, String(stored.value));
      else if (stored.kind === 'text')
        localStorage.setItem(k, stored.text);
    }, [LEVEL_KEY, scenario.stored]);
    await page.goto(url());
    await expect(page.locator('body')).not.toHaveAttribute('data-state', 'loading');
    if ((await page.locator('body').getAttribute('data-state')) === 'playing')
      await ready(page);

    let left = false;
    for (const step of scenario.steps) {
      const where = `${step.kind} ${step.what || ''} at scenarios.txt line ${step.line}`;
      switch (step.kind) {
      case 'key':
        await key(page, step);
        break;
      case 'press':
        await page.mouse.click(step.x, step.y);
        break;
      case 'move':
        await page.mouse.move(step.x, step.y);
        break;
      case 'resize':
        await page.setViewportSize({ width: step.width, height: step.height });
        await fitted(page, step.width, step.height);
        break;
      case 'click': {
        // At the button's centre, wherever the press lands: under an open help picture the
        // page's modal backdrop takes it, as a disabled owner window does.
        const box = await page.locator(button_selector(step.button)).boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        break;
      }
      case 'close-help':
        await page.click('#help-ok');
        break;
      case 'close':
        // The page is hidden and left, which is the page's close box.
        await page.goto('about:blank');
        left = true;
        break;
      case 'tick':
        // The time moves on, then the page's timer fires once.
        await page.clock.fastForward(step.seconds * 1000);
        break;
      case 'expect':
        expect(await outcome(page, step.what, left), where).toEqual(expected(step));
        break;
      default:
        throw new Error(`no event '${step.kind}' on the page (${where})`);
      }
    }
    expect(errors).toEqual([]);
  });
