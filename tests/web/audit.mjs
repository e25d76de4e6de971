// Lighthouse's accessibility and best-practices audits of the built page, on its desktop and
// mobile presets, in Debian's Chromium: the page as it loads, and a snapshot with the statistics
// view open. Prints each score and every audit that lost points, and fails unless every score is
// 100.
// Usage: node audit.mjs SITE_DIR
import * as chrome_launcher from 'chrome-launcher';
import lighthouse, { snapshot } from 'lighthouse';
import puppeteer from 'puppeteer-core';
import desktop_config from 'lighthouse/core/config/desktop-config.js';
import { serve } from '../../tools/web/serve.mjs';
import { chromium_path } from './chromium.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node audit.mjs SITE_DIR');
  process.exit(2);
}
const categories = ['accessibility', 'best-practices'];
const { server, url } = await serve(site);
const chrome = await chrome_launcher.launch({
  chromePath: chromium_path,
  // Debian's Chromium will not start as root without --no-sandbox.
  chromeFlags: ['--headless=new', '--no-sandbox'],
});
let failed = false;

// One result's scores, and every audit that lost points.
function report(name, { categories: scores, audits }) {
  for (const id of categories) {
    const score = Math.round(scores[id].score * 100);
    console.log(`lighthouse ${name} ${id}: ${score}`);
    if (score === 100)
      continue;
    failed = true;
    for (const ref of scores[id].auditRefs)
      if (ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
        console.log(`  lost: ${ref.id} (${audits[ref.id].title})`);
  }
}

const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${chrome.port}` });
try {
  for (const [preset, config] of [['desktop', desktop_config], ['mobile', undefined]]) {
    const result = await lighthouse(url, {
      port: chrome.port,
      output: 'json',
      logLevel: 'error',
      onlyCategories: categories,
    }, config);
    report(preset, result.lhr);
    // The statistics view open over a game, with a solve counted so that its chart has a bar.
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    await page.evaluate(() => {
      while (!kintrelPage.game.solved())
        kintrelPage.apply(kintrelPage.game.hint());
      kintrelPage.apply(kintrelPage.game.new_game());
      kintrelPage.open_statistics();
    });
    await page.waitForSelector('#chart svg');
    const view = await snapshot(page, { config, flags: { onlyCategories: categories,
                                                         logLevel: 'error' } });
    report(`${preset} statistics open`, view.lhr);
    await page.close();
  }
} finally {
  await browser.disconnect();
  await chrome.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
