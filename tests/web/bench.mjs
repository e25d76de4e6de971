// The browser build's bench figures in headless Chromium: navigation to the first painted board
// against a page that paints a black canvas of the same size, a full repaint and a hover pass
// against a black fill in the same page, and the bytes a first visit transfers.
// Usage: node bench.mjs SITE_DIR [runs]
import { chromium } from 'playwright-core';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
const runs = Number(process.argv[3] || 15);
const viewport = { width: 800, height: 900 };

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const fmt = (ms) => ms.toFixed(ms < 1 ? 3 : 1) + ' ms';
const row = (name, v) => console.log(`  ${name.padEnd(46)} median ${fmt(median(v))}` +
  `  (min ${fmt(Math.min(...v))}, max ${fmt(Math.max(...v))})`);

const game = await serve(site);
const floor = await serve(resolve(here, 'bench'));
const browser = await chromium.launch({
  executablePath: process.env.KINTREL_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
});

// From the start of navigation to the mark each page sets once its canvas is painted; each
// run in a fresh context, so nothing is cached. The two pages take turns.
async function first_board(url) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => performance.getEntriesByName('kintrel-first-board').length);
  const ms = await page.evaluate(() =>
    performance.getEntriesByName('kintrel-first-board')[0].startTime);
  await context.close();
  return ms;
}

console.log(`kintrel web bench: headless ${browser.version()}, ${viewport.width} x ` +
            `${viewport.height}, ${runs} runs`);
const board_ms = [];
const black_ms = [];
for (let i = 0; i < runs; ++i) {
  board_ms.push(await first_board(game.url));
  black_ms.push(await first_board(floor.url + 'black.html'));
}
const ratios = board_ms.map((ms, i) => ms / black_ms[i]);
console.log('navigation to the first painted board (goal: ratio <= 1.2)');
row('kintrel', board_ms);
row('black canvas page', black_ms);
console.log(`  ratio, run by run: median ${median(ratios).toFixed(2)}`);

// Repaints and hover passes inside one page. Each operation is followed by a one-pixel read,
// which waits until the canvas has really been drawn; the black fill pays the same read.
const context = await browser.newContext({ viewport });
const page = await context.newPage();
await page.goto(game.url);
await page.waitForFunction(() => document.body.dataset.state === 'playing');
const timing = await page.evaluate((batches) => {
  const ctx = Module.canvasContext;
  const board = document.getElementById('board');
  const game = kintrelPage.game;
  const repaint = () => game.paint(board.clientWidth, board.clientHeight);
  const settle = () => ctx.getImageData(0, 0, 1, 1);
  const per_call = (f, n) => {
    const t = performance.now();
    for (let i = 0; i < n; ++i)
      f();
    return (performance.now() - t) / n;
  };
  // A board with both factors partly set, so every layer draws; hover over a yellow blob with
  // cyan bits set (arrows), and off every blob (the erase pass at all 17 columns).
  for (const [x, y] of [[673, 319], [597, 243], [483, 129], [225, 129], [187, 167]])
    game.press(x, y);
  const black = () => {
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, board.clientWidth, board.clientHeight);
  };
  const out = { repaint: [], black: [], arrows: [], erase: [], repaint_js: [], black_js: [] };
  for (let b = 0; b < batches; ++b) {
    out.repaint.push(per_call(() => { repaint(); settle(); }, 20));
    out.black.push(per_call(() => { black(); settle(); }, 20));
    out.arrows.push(per_call(() => { game.hover(225, 129); settle(); }, 20));
    out.erase.push(per_call(() => { game.hover(600, 100); settle(); }, 20));
    out.repaint_js.push(per_call(repaint, 20));
    out.black_js.push(per_call(black, 20));
  }
  return out;
}, runs);
console.log('a full repaint against a black fill of the canvas (goal: ratio <= 2)');
row('repaint, drawn', timing.repaint);
row('black fill, drawn', timing.black);
console.log(`  ratio: ${(median(timing.repaint) / median(timing.black)).toFixed(2)}` +
            `   (script alone: repaint ${fmt(median(timing.repaint_js))}, black fill ` +
            `${fmt(median(timing.black_js))})`);
console.log('a hover pass against a repaint (goal: ratio <= 0.1)');
row('hover with arrows, drawn', timing.arrows);
row('hover erase pass, drawn', timing.erase);
console.log(`  ratio: arrows ${(median(timing.arrows) / median(timing.repaint)).toFixed(3)}, ` +
            `erase pass ${(median(timing.erase) / median(timing.repaint)).toFixed(3)}`);
await context.close();

// What a first visit transfers, as the server sends it (gzip for text and wasm).
const visit = await browser.newContext({ viewport });
const visit_page = await visit.newPage();
const responses = [];
visit_page.on('response', (r) => responses.push(r));
await visit_page.goto(game.url);
await visit_page.waitForFunction(() => document.body.dataset.state === 'playing');
await visit_page.waitForLoadState('networkidle');
const files = [];
for (const r of responses) {
  const sizes = await r.request().sizes();
  files.push({ name: new URL(r.url()).pathname.slice(1) || 'index.html',
               bytes: sizes.responseBodySize + sizes.responseHeadersSize });
}
// The help picture loads after the first board, or at the latest when it is first opened.
await visit_page.keyboard.press('F1');
await visit_page.waitForFunction(() => {
  const img = document.getElementById('help-picture');
  return img.complete && img.naturalWidth > 0;
});
const picture = responses.find((r) => r.url().endsWith('help-picture.png'));
const picture_bytes = picture ?
  (await picture.request().sizes()).responseBodySize +
  (await picture.request().sizes()).responseHeadersSize : 0;
await visit.close();
const total = files.reduce((sum, f) => sum + f.bytes, 0);
console.log('bytes of a first visit, gzip as sent, headers included (goal: < 150 KB ' +
            'without the help picture)');
for (const f of files.sort((a, b) => b.bytes - a.bytes))
  console.log(`  ${f.name.padEnd(24)} ${String(f.bytes).padStart(7)} B`);
console.log(`  ${'total'.padEnd(24)} ${String(total).padStart(7)} B  (${(total / 1024).toFixed(1)} KB)`);
console.log(`  ${'help-picture.png'.padEnd(24)} ${String(picture_bytes).padStart(7)} B  ` +
            '(on first opening the picture)');

await browser.close();
game.server.close();
floor.server.close();
