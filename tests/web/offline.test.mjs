// The page as an installable app: Chromium finds nothing missing to install it, and after one
// visit its service worker has kept the site, so the game starts and plays with the network cut,
// help picture included, another language's once a page has asked for it; a new build's worker
// replaces the old cache on the next visit. Of the manifests only the English one is kept at
// first, the player's language's once it is fetched.
// Chromium calls no incognito page installable, so each test has a persistent profile of its own.
import { test, expect, chromium } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';
import { blob_centre, board_digest, collect_errors, degree_shown, geometry, ready, url }
  from './kintrel.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.KINTREL_WEB_SITE || resolve(here, '../../build/web/site');
const viewport = { width: 800, height: 900 };

// A persistent profile in a fresh folder, removed with the context.
async function profile(testInfo) {
  const dir = mkdtempSync(join(tmpdir(), 'kintrel-profile-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: testInfo.project.use.launchOptions.executablePath,
    args: testInfo.project.use.launchOptions.args,
    viewport,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Until the service worker has kept every file and controls the page.
async function kept(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('installable: a manifest Chromium accepts, the title "Kintrel"', async ({}, testInfo) => {
  const { context, close } = await profile(testInfo);
  try {
    const page = await context.newPage();
    await page.goto(url());
    await ready(page);
    await kept(page);
    expect(await page.title()).toBe('Kintrel');
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    expect(installabilityErrors).toEqual([]);
    const manifest = await (await page.request.get(url() + 'manifest.webmanifest')).json();
    expect([manifest.name, manifest.display, manifest.theme_color, manifest.background_color])
      .toEqual(['Kintrel', 'standalone', '#000000', '#000000']);
    expect(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`))
      .toEqual(['192x192 any', '512x512 any', '512x512 maskable']);
  } finally {
    await close();
  }
});

test('a manifest per language: only the English one kept at first, another once asked for',
     async ({}, testInfo) => {
  const { context, close } = await profile(testInfo);
  try {
    const page = await context.newPage();
    await page.goto(url());
    await ready(page);
    await kept(page);
    const kept_names = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
    });
    expect(kept_names).toContain('manifest.webmanifest');
    expect(kept_names.filter((n) => /^manifest-/.test(n))).toEqual([]);

    // Through the worker, as the browser fetches the manifest the page links.
    const read = (name) => page.evaluate((n) => fetch(n).then(
      (r) => (r.ok ? r.json() : `status ${r.status}`), () => 'failed'), name);
    const english = await read('manifest.webmanifest');
    const german = await read('manifest-de.webmanifest');
    expect(german.name).toBe('Kintrel');
    expect(german.description).not.toBe(english.description);
    expect({ ...german, description: '' }).toEqual({ ...english, description: '' });

    await context.setOffline(true);
    expect(await read('manifest-de.webmanifest')).toEqual(german);
    expect(await read('manifest.webmanifest')).toEqual(english);
    // A language nobody asked for was never loaded.
    expect(await read('manifest-fr.webmanifest')).toBe('failed');
  } finally {
    await close();
  }
});

test('after one visit the game starts and plays with the network cut, help picture included',
     async ({}, testInfo) => {
  const { context, close } = await profile(testInfo);
  try {
    const page = await context.newPage();
    const errors = collect_errors(page);
    await page.goto(url());
    await ready(page);
    await kept(page);
    await context.setOffline(true);
    // The network is really gone: a file the site does not have cannot be fetched.
    expect(await page.evaluate(() => fetch('no-such-file').then(() => 'fetched', () => 'failed')))
      .toBe('failed');
    await page.reload();
    await ready(page);
    // The page and its module came by the worker's routes, straight from its cache: the browser
    // need not start the worker for them.
    expect(await page.evaluate(() => [
      performance.getEntriesByType('navigation')[0],
      performance.getEntriesByName(new URL('index.wasm', location.href).href)[0],
    ].map((e) => e && e.workerMatchedSourceType))).toEqual(['cache', 'cache']);
    // A press on a blob flips its lines.
    const g = geometry(viewport.width, viewport.height, await degree_shown(page));
    const before = await board_digest(page);
    const at = blob_centre(g, 'upper_left_yellow', 1);
    await page.mouse.click(at.x, at.y);
    expect(await board_digest(page)).not.toBe(before);
    await page.keyboard.press('F1');
    await expect(page.locator('#help')).toHaveJSProperty('open', true);
    expect(await page.locator('#help-picture').evaluate((img) => img.decode()
      .then(() => img.naturalWidth, () => 0))).toBe(530);
    // The page under its own name is the same kept page.
    await page.goto(url() + 'index.html');
    await ready(page);
    expect(errors).toEqual([]);
  } finally {
    await close();
  }
});

// The help picture in the other languages stays off a first visit, install included; the one a
// page asks for is kept and shows with the network cut, and only that one.
test('other languages\' help pictures: none on a first visit, the one asked for kept offline',
     async ({}, testInfo) => {
  const { context, close } = await profile(testInfo);
  try {
    const asked = [];
    context.on('request', (r) => asked.push(new URL(r.url()).pathname));
    const page = await context.newPage();
    await page.goto(url());
    await ready(page);
    await kept(page);
    await expect(page.locator('#help-picture')).toHaveJSProperty('complete', true);
    const language_picture = /help-picture-[a-z][a-z](@2x)?\.png$/;
    expect(asked.filter((p) => language_picture.test(p))).toEqual([]);
    expect(asked.filter((p) => p.endsWith('/help-picture.png'))).not.toEqual([]);
    const kept_names = () => page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop())
        .filter((name) => name.startsWith('help-picture'));
    });
    expect((await kept_names()).sort()).toEqual(['help-picture.png', 'help-picture@2x.png']);

    // The page asks for the German picture through its worker, which keeps it.
    expect(await page.evaluate(() => fetch('help-picture-de.png').then((r) => r.ok))).toBe(true);
    await expect.poll(kept_names).toContain('help-picture-de.png');
    await context.setOffline(true);
    const width = (name) => page.evaluate((n) => fetch(n)
      .then((r) => r.blob()).then(createImageBitmap).then((b) => b.width, () => 0), name);
    expect(await width('help-picture-de.png')).toBe(530);
    expect(await width('help-picture-fr.png')).toBe(0);
  } finally {
    await close();
  }
});

test('a new build replaces the kept site on the next visit and deletes the old cache',
     async ({}, testInfo) => {
  // A copy of the site on a server of its own, so that the test can build it anew.
  const copy = mkdtempSync(join(tmpdir(), 'kintrel-site-'));
  cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  const { context, close } = await profile(testInfo);
  try {
    const page = await context.newPage();
    // Set before the page's own scripts run, so that no change of worker goes unseen.
    await page.addInitScript(() => {
      window.kintrelWorkerChanged = new Promise((done) =>
        navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    });
    await page.goto(server.url);
    await ready(page);
    await kept(page);
    const first = await page.evaluate(() => caches.keys());
    expect(first).toEqual([expect.stringMatching(/^kintrel-/)]);

    // The next build: the page changes, and the build writes its worker again.
    const marker = '<!-- the next build -->';
    writeFileSync(join(copy, 'index.html'), readFileSync(join(copy, 'index.html'), 'utf8') + marker);
    const version = /'kintrel-([^-']+)-/.exec(readFileSync(join(copy, 'sw.js'), 'utf8'))[1];
    execFileSync('cmake', [`-DSITE=${copy}`,
                           `-DTEMPLATE=${resolve(here, '../../src/web/service_worker.js')}`,
                           `-DVERSION=${version}`,
                           '-P', resolve(here, '../../src/web/precache.cmake')]);

    await page.goto(server.url);
    await ready(page);
    // The new worker takes the page as it starts to activate; the old cache is gone once it
    // has activated.
    await page.evaluate(async () => {
      await window.kintrelWorkerChanged;
      const worker = navigator.serviceWorker.controller;
      if (worker.state !== 'activated')
        await new Promise((done) => worker.addEventListener('statechange', () => {
          if (worker.state === 'activated')
            done();
        }));
    });
    const second = await page.evaluate(() => caches.keys());
    expect(second).toEqual([expect.stringMatching(`^kintrel-${version}-`)]);
    expect(second).not.toEqual(first);
    expect(await page.evaluate(() => fetch('./').then((r) => r.text()))).toContain(marker);
  } finally {
    await close();
    server.server.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
