// The browser build's bench figures in headless Chromium: navigation to the first painted board
// against two floors, cold and on a repeat visit (the game's from its service worker's cache, and
// once more with the worker stopped, as a later visit finds it): a page that paints a black canvas
// of the same size, and one of the game's own shape (a page, a script file and the game's own
// index.wasm, compiled and instantiated as the game's is, then the same black canvas). Then a full
// repaint and a hover pass against a black fill in the same page, the bytes a first visit
// transfers, and Lighthouse's mobile figures.
// Usage: node bench.mjs SITE_DIR [runs]
import { chromium } from 'playwright-core';
import { chromium_path } from './chromium.mjs';
import { execFile } from 'node:child_process';
import { copyFile, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { promisify } from 'node:util';
import { dirname, join, resolve } from 'node:path';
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
// The floor of the game's shape beside a copy of the game's module, in a folder of its own. Its
// script paints with the black page's own statements, written in where it names them.
const shape_dir = await mkdtemp(join(tmpdir(), 'kintrel-bench-floor-'));
for (const [from, file] of [[resolve(here, 'bench'), 'floor.html'], [site, 'index.wasm']])
  await copyFile(join(from, file), join(shape_dir, file));
const black_script = (await readFile(resolve(here, 'bench/black.html'), 'utf8'))
  .match(/<script>\n([^]*?)<\/script>/)[1];
const floor_script = await readFile(resolve(here, 'bench/floor.js'), 'utf8');
const black_place = "  /* black.html's script */\n";
if (!floor_script.includes(black_place))
  throw new Error(`floor.js has no ${black_place.trim()}`);
await writeFile(join(shape_dir, 'floor.js'), floor_script.replace(black_place, () => black_script));
const shape = await serve(shape_dir);
const black_url = floor.url + 'black.html';
const shape_url = shape.url + 'floor.html';
const browser = await chromium.launch({
  executablePath: chromium_path,
  args: ['--no-sandbox'],
});

// Each page sets this mark once its canvas is painted. A tiny observer, added before the page
// loads, says so on the console: Playwright's own waiting would run its injected script on the
// page's main thread while the page loads, a cost the page would be charged for.
const first_board_mark = 'kintrel-first-board';
const report_mark = (name) => new PerformanceObserver((list, observer) => {
  const mark = list.getEntriesByName(name)[0];
  if (mark) {
    observer.disconnect();
    console.debug(`${name} ${mark.startTime}`);
  }
}).observe({ type: 'mark' });

// From the start of navigation to that mark, and from the game's module being ready to it (NaN
// on a page without that mark), read once the board is there.
async function mark_times(context, url) {
  const page = await context.newPage();
  await page.addInitScript(report_mark, first_board_mark);
  const signal = page.waitForEvent('console', (m) => m.text().startsWith(first_board_mark));
  // A page that fails never sets its mark: the bench stops with its error, not a hang.
  const failed = page.waitForEvent('pageerror').then((e) => {
    throw new Error(`${url}: ${e.message}`);
  });
  await page.goto(url, { waitUntil: 'commit' });
  const ms = Number((await Promise.race([signal, failed])).text().split(' ')[1]);
  failed.catch(() => {});
  const from_module = await page.evaluate((board) => {
    const ready = performance.getEntriesByName('kintrel-module-ready')[0];
    return ready ? board - ready.startTime : NaN;
  }, ms);
  await page.close();
  return { ms, from_module };
}
const mark_time = async (context, url) => (await mark_times(context, url)).ms;

// A cold load: each run in a fresh context, so nothing is cached.
async function first_board(url) {
  const context = await browser.newContext({ viewport });
  const times = await mark_times(context, url);
  await context.close();
  return times;
}

// A context that has visited the page once; the game's service worker has kept the site and
// controls the next visit.
async function visited(url, worker) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('kintrel-first-board').length);
  if (worker) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  }
  await page.close();
  return context;
}

console.log(`kintrel web bench: headless ${browser.version()}, ${viewport.width} x ` +
            `${viewport.height}, ${runs} runs`);
const board_ms = [];
const module_ms = [];
const black_ms = [];
const shape_ms = [];
for (let i = 0; i < runs; ++i) {
  const board = await first_board(game.url);
  board_ms.push(board.ms);
  module_ms.push(board.from_module);
  black_ms.push((await first_board(black_url)).ms);
  shape_ms.push((await first_board(shape_url)).ms);
}
const ratio = (of, to) => median(of.map((ms, i) => ms / to[i])).toFixed(2);
console.log('a cold load to the first painted board (goal: ratio <= 1.5)');
row('kintrel', board_ms);
row('black canvas page', black_ms);
row('floor of our shape: page, script, our wasm', shape_ms);
console.log(`  ratio, run by run: median ${ratio(board_ms, black_ms)} against the black page, ` +
            `${ratio(board_ms, shape_ms)} against the floor of our shape`);
// The game's own part of it, less exposed to the network's and the loading browser's noise:
// creating the game, laying the page out and painting.
row('kintrel, from its module being ready', module_ms);

// Repeat visits, each in a new tab of a context that has seen the page once: the game from its
// service worker's cache, the floors from the HTTP cache.
const game_again = await visited(game.url, true);
const black_again = await visited(black_url, false);
const shape_again = await visited(shape_url, false);
const board_again_ms = [];
const black_again_ms = [];
const shape_again_ms = [];
for (let i = 0; i < runs; ++i) {
  board_again_ms.push(await mark_time(game_again, game.url));
  black_again_ms.push(await mark_time(black_again, black_url));
  shape_again_ms.push(await mark_time(shape_again, shape_url));
}
// A visit some time later: the browser has stopped the idle worker. The page's own files come by
// the worker's routes, straight from its cache, without waiting for it to start.
const stopper = await game_again.newPage();
const workers = await game_again.newCDPSession(stopper);
await workers.send('ServiceWorker.enable');
const board_later_ms = [];
for (let i = 0; i < runs; ++i) {
  await workers.send('ServiceWorker.stopAllWorkers');
  board_later_ms.push(await mark_time(game_again, game.url));
}
await stopper.close();
await game_again.close();
await black_again.close();
await shape_again.close();
console.log('a repeat visit to the first painted board (goal: ratio <= 1.2)');
row('kintrel, from its service worker', board_again_ms);
row('kintrel, its worker stopped first', board_later_ms);
row('black canvas page, from the HTTP cache', black_again_ms);
row('floor of our shape, from the HTTP cache', shape_again_ms);
console.log(`  ratio, run by run: median ${ratio(board_again_ms, black_again_ms)} against the ` +
            `black page, ${ratio(board_again_ms, shape_again_ms)} against the floor of our ` +
            `shape; against their cold loads: ${ratio(board_again_ms, black_ms)} and ` +
            `${ratio(board_again_ms, shape_ms)}`);

// Repaints and hover passes inside one page. Each operation is followed by a one-pixel read,
// which waits until the canvas has really been drawn; the black fill pays the same read.
const context = await browser.newContext({ viewport });
const page = await context.newPage();
await page.goto(game.url);
// The page draws through its copy of the canvas's pixels from the task after its first frame,
// the one that also asks for the help picture.
await page.waitForFunction(() => document.body.dataset.state === 'playing' &&
                                 document.getElementById('help-picture').getAttribute('src'));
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

// What a first visit transfers, as the server sends it (gzip for text and wasm), the service
// worker's fetches of the site included: the page's files it confirms cost a 304.
const visit = await browser.newContext({ viewport });
const responses = [];
visit.on('response', (r) => responses.push(r));
const visit_page = await visit.newPage();
await visit_page.goto(game.url);
await visit_page.waitForFunction(() => document.body.dataset.state === 'playing');
await visit_page.evaluate(() => navigator.serviceWorker.ready);
// The help picture loads after the first board: wait until it has, so that it is counted.
await visit_page.waitForFunction(() => {
  const img = document.getElementById('help-picture');
  return img.complete && img.naturalWidth > 0;
});
await visit_page.waitForLoadState('networkidle');
const files = [];
for (const r of responses) {
  const sizes = await r.request().sizes();
  files.push({ name: (new URL(r.url()).pathname.slice(1) || 'index.html') +
                     (r.request().serviceWorker() ? ' (worker)' : ''),
               bytes: sizes.responseBodySize + sizes.responseHeadersSize });
}
await visit.close();
const total = files.reduce((sum, f) => sum + f.bytes, 0);
const pictures = files.filter((f) => f.name.startsWith('help-picture'))
  .reduce((sum, f) => sum + f.bytes, 0);
console.log('bytes of a first visit, gzip as sent, headers included (goal: < 150 KB ' +
            'without the help picture)');
for (const f of files.sort((a, b) => b.bytes - a.bytes))
  console.log(`  ${f.name.padEnd(34)} ${String(f.bytes).padStart(7)} B`);
const kb = (b) => `${String(b).padStart(7)} B  (${(b / 1024).toFixed(1)} KB)`;
console.log(`  ${'total'.padEnd(34)} ${kb(total)}`);
console.log(`  ${'without the help picture'.padEnd(34)} ${kb(total - pictures)}`);

// Lighthouse's mobile preset (its default), performance only, in the same Chromium. Its
// simulation scales the tasks it saw by four, so one busy moment on the machine moves a run's
// figures a long way: three runs, and their medians.
const lighthouse = resolve(here, 'node_modules/.bin/lighthouse');
const audits = [];
for (let i = 0; i < 3; ++i) {
  const { stdout } = await promisify(execFile)(lighthouse, [
    game.url, '--only-categories=performance', '--output=json', '--output-path=stdout', '--quiet',
    '--chrome-flags=--no-sandbox --headless=new'], {
    env: { ...process.env, CHROME_PATH: chromium_path },
    maxBuffer: 64 << 20,
  });
  const report = JSON.parse(stdout);
  const audit = (id) => report.audits[id].numericValue;
  audits.push({ version: report.lighthouseVersion,
                performance: Math.round(report.categories.performance.score * 100),
                tbt: audit('total-blocking-time'), fcp: audit('first-contentful-paint'),
                lcp: audit('largest-contentful-paint'), si: audit('speed-index'),
                cls: audit('cumulative-layout-shift') });
}
const of = (key) => audits.map((a) => a[key]);
console.log('Lighthouse ' + audits[0].version + ', mobile, 3 runs (goal: total blocking time ' +
            '< 100 ms, performance >= 95)');
console.log(`  performance median ${median(of('performance'))} (runs: ${of('performance').join(', ')})` +
            `, total blocking time median ${fmt(median(of('tbt')))} (runs: ` +
            `${of('tbt').map((v) => v.toFixed(0)).join(', ')} ms)`);
console.log(`  first contentful paint ${fmt(median(of('fcp')))}, largest contentful paint ` +
            `${fmt(median(of('lcp')))}, speed index ${fmt(median(of('si')))}, cumulative layout ` +
            `shift ${median(of('cls')).toFixed(3)}`);

await browser.close();
game.server.close();
floor.server.close();
shape.server.close();
await rm(shape_dir, { recursive: true, force: true });
