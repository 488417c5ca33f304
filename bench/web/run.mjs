// Runs the window benchmark's page (orvexa_window_bench.js, built by the web
// preset) in headless Chromium and prints what it prints:
//
//   node bench/web/run.mjs FOLDER [FRAMES-PER-BLOCK [BLOCKS]]
//
// Chromium is told not to hold its frames to a display's refresh, so that
// every requestAnimationFrame is a frame drawn and presented as fast as the
// browser can; both the screens and the floor loop wait for one per frame.
import path from 'node:path';
import {existsSync} from 'node:fs';

import {serve} from '../../tests/support/web/serve.mjs';
import {launchChromium} from '../../tests/support/web/chromium.mjs';

const folder = path.resolve(process.argv[2] || 'build/web/bench');
const frames = Number(process.argv[3] || 60);
// More blocks than natively: a browser's frame times spread wider.
const blocks = Number(process.argv[4] || 41);
if (!existsSync(path.join(folder, 'orvexa_window_bench.js'))) {
  console.error(`no benchmark page in ${folder} (cmake --build --preset web)`);
  // The test run's short smoke run skips without the web build, as the
  // browser tests do, unless the test command (which builds it) asks.
  process.exit(process.env.ORVEXA_WEB_TESTS ? 1 : 77);
}

const server = await serve(folder);
const chromium = await launchChromium({flags: ['--disable-gpu-vsync', '--disable-frame-rate-limit']});
let status = 1;
try {
  const page = await chromium.browser.newPage();
  const failures = [];
  page.on('console', (message) => console.log(message.text()));
  page.on('pageerror', (error) => failures.push(error.message));
  console.log(`browser: ${await chromium.browser.version()}`);
  const port = server.address().port;
  await page.goto(`http://127.0.0.1:${port}/bench.html?frames=${frames}&blocks=${blocks}`);
  console.log('WebGL renderer: ' + await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  }));
  await page.bringToFront();
  await page.waitForFunction(
      () => document.body.dataset.ended !== undefined,
      {timeout: 30 * 60 * 1000, polling: 500});
  status = Number(await page.evaluate(() => document.body.dataset.ended));
  if (failures.length) {
    console.error('page errors:\n' + failures.join('\n'));
    status = 1;
  }
} finally {
  await chromium.close();
  server.close();
}
process.exit(status);
