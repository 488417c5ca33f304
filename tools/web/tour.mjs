// The web page's screenshot tour: the page in headless Chromium, a few
// screens reached by keys as a person types them, a picture of the whole
// page at each; last, the page at a phone's width, turned by its buttons.
//
//   node tools/web/tour.mjs PAGE-FOLDER OUT-FOLDER
import {mkdir} from 'node:fs/promises';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {serve} from '../../tests/support/web/serve.mjs';
import {launchChromium} from '../../tests/support/web/chromium.mjs';

const [pageFolder, out] = process.argv.slice(2);
if (!pageFolder || !out) {
  console.error('usage: node tools/web/tour.mjs PAGE-FOLDER OUT-FOLDER');
  process.exit(2);
}
await mkdir(out, {recursive: true});

const server = await serve(pageFolder);
const chromium = await launchChromium();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 760, height: 560});
  const open = async (query) => {
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html${query}`);
    await page.waitForSelector('#stage canvas', {visible: true, timeout: 30000});
  };
  await open('');
  // A few frames after each key: the program takes one key a frame.
  const frames = (n) => page.evaluate((count) => new Promise((resolve) => {
    const step = () => (count-- > 0 ? requestAnimationFrame(step) : resolve());
    step();
  }), n);
  const type = async (key, times = 1) => {
    for (let i = 0; i < times; ++i) {
      await page.keyboard.press(key);
      await frames(3);
    }
  };
  // The page's view; with `whole`, the whole page, so that the text under
  // the canvas is in it too.
  const shot = async (name, whole = false) => {
    await frames(5);
    const file = path.join(out, name);
    await page.screenshot({path: file, fullPage: whole});
    console.log(file);
  };
  await frames(10);
  await type('ArrowDown', 3); // the airplane's row, highlighted
  await shot('00-menu.png');
  await type('Enter');
  await type('ArrowRight', 7);
  await type('ArrowDown', 5);
  await type('End', 3);
  await shot('01-airplane-turned.png');
  await type('Escape');
  await type('ArrowDown', 7); // Instructions
  await type('Enter');
  await shot('02-instructions.png');
  // The page opened afresh with a query, and the menu's row entered.
  const enter = async (query, row) => {
    await open(query);
    await frames(10);
    await type('ArrowDown', row);
    await type('Enter');
  };
  // ?frame: the frame readout under every demo, as --frame gives natively.
  await enter('?frame', 3);
  await type('ArrowRight', 7);
  await type('ArrowDown', 5);
  await type('End', 3);
  await shot('03-airplane-frame-readout.png', true);
  // A phone's width, opened from disk as a person handed the zip does: the
  // canvas scaled to the page, the square turned by taps on the buttons.
  await page.setViewport({width: 360, height: 720, hasTouch: true, isMobile: true});
  await page.goto(pathToFileURL(path.join(path.resolve(pageFolder), 'index.html')).href);
  await page.waitForSelector('#stage canvas', {visible: true, timeout: 30000});
  await frames(10);
  const tap = async (code, times = 1) => {
    for (let i = 0; i < times; ++i) {
      await page.tap(`#keys [data-code="${code}"]`);
      await frames(3);
    }
  };
  await tap('ArrowDown');
  await tap('Enter');
  await tap('ArrowRight', 3);
  await shot('04-narrow-page-buttons.png');
  // Back to the desktop's page size, served.
  await page.setViewport({width: 760, height: 560});
  // ?challenge: target 1's ghost over the cube in perspective, then matched
  // by ten Ups and ten Rights.
  await enter('?challenge', 2);
  await shot('05-cube-challenge-target-1.png', true);
  await type('ArrowUp', 10);
  await type('ArrowRight', 10);
  await shot('06-cube-challenge-matched.png', true);
  // ?frame again: Right, Up, Left, Down on the orthographic cube leave a
  // turn of about 0.35 degrees about -z, on the readout's last row.
  await enter('?frame', 5);
  for (const key of ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown']) await type(key);
  await shot('07-cube-frame-commutator.png', true);
  // ?axes: the cube's own axes after ten Ups, the universe's in the corner.
  await enter('?axes', 2);
  await type('ArrowUp', 10);
  await shot('08-cube-axes-ten-ups.png');
  // ?challenge on the cube's wire frame: the dashed ghost and its axes.
  await enter('?challenge', 8);
  await shot('09-cube-wire-frame-challenge.png', true);
  // A phone's width with the readout and the challenge: their lines as page
  // text under the canvas, wrapped between cells where a line is too long.
  await page.setViewport({width: 360, height: 720, hasTouch: true, isMobile: true});
  await enter('?challenge&frame', 2);
  await type('ArrowUp', 10);
  await shot('10-narrow-page-readout.png', true);
  // ?keys with ?lesson, the address a teacher hands on: the cube opened at
  // U10 ^R5, its axes over it, the readout and the presses under the canvas;
  // then two presses taken back by Backspace.
  await page.setViewport({width: 760, height: 560});
  await enter('?keys=U10%20^R5&lesson', 2);
  await shot('11-cube-lesson-keys.png', true);
  await type('Backspace', 2);
  await shot('12-cube-lesson-undone.png', true);
} finally {
  await chromium.close();
  server.close();
}
