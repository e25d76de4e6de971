// tools/run.sh --web without a display: serves the page, opens it in headless Chromium and
// saves a screenshot of the first painted board.
// Usage: node first-board.mjs SITE_DIR PORT OUT.png
import { chromium } from 'playwright-core';
import { serve } from '../../tools/web/serve.mjs';
import { chromium_path } from './chromium.mjs';

const [site, port, out] = process.argv.slice(2);
const { server, url } = await serve(site, Number(port || 0));
console.log(`run: serving the page at ${url}`);
const browser = await chromium.launch({
  executablePath: chromium_path,
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 900 } });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'playing');
  // The frame after the first paint is the one on screen.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  server.close();
}
