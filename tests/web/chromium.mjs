// The browser every web test, audit and bench runs: Debian's Chromium, unless KINTREL_CHROMIUM
// names another.
export const chromium_path = process.env.KINTREL_CHROMIUM || '/usr/bin/chromium';
