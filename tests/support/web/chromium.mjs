// Headless Chromium as the browser tests, the web tour and the browser
// benchmark start it: Debian's chromium, WebGL drawn by SwiftShader, a
// profile of its own that goes when it closes.
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

function findChromium(executable) {
  if (executable) return executable;
  if (process.env.ORVEXA_CHROMIUM) return process.env.ORVEXA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set ORVEXA_CHROMIUM)');
}

// Resolves with {browser, close}; `flags` go to Chromium beside the usual ones.
export async function launchChromium({executable, flags = []} = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), 'orvexa-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', `--user-data-dir=${profile}`, '--window-size=1024,768',
                '--force-device-scale-factor=1', ...flags];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({executablePath: findChromium(executable), headless: true,
                                      args, defaultViewport: {width: 1024, height: 768}});
  } catch (error) {
    await rm(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      await rm(profile, {recursive: true, force: true});
    },
  };
}
