// Kintrel's page in Debian's Chromium: the test starts and stops its own 127.0.0.1 server
// (global-setup.mjs) on the built folder, build/web/site unless KINTREL_WEB_SITE names another.
import { defineConfig } from '@playwright/test';
import { chromium_path } from './chromium.mjs';

export default defineConfig({
  testDir: '.',
  testMatch: '*.test.mjs',
  globalSetup: './global-setup.mjs',
  fullyParallel: true,
  workers: 2,
  retries: 0,
  timeout: 30_000,
  forbidOnly: true,
  reporter: [['list'], ['./summary-reporter.mjs']],
  use: {
    browserName: 'chromium',
    viewport: { width: 800, height: 900 },
    deviceScaleFactor: 1,
    launchOptions: {
      executablePath: chromium_path,
      // Debian's Chromium will not start as root without --no-sandbox (docs/toolchain.md).
      args: ['--no-sandbox'],
    },
  },
});
