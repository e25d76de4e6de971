// Starts the page's server on a free 127.0.0.1 port for the run and stops it afterwards.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));

export default async function globalSetup() {
  const site = process.env.KINTREL_WEB_SITE || resolve(here, '../../build/web/site');
  const { server, url } = await serve(site);
  // Workers start after this and inherit it.
  process.env.KINTREL_WEB_URL = url;
  return () => new Promise((done) => server.close(done));
}
