// Serves the built web page on 127.0.0.1, prints its address and serves
// until stopped:
//
//   node tools/web/serve.mjs FOLDER [PORT [QUERY]]
//
// QUERY ("?frame", say) is put on the address it prints.
import {serve} from '../../tests/support/web/serve.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node tools/web/serve.mjs FOLDER [PORT [QUERY]]');
  process.exit(2);
}
const wanted = Number(process.argv[3] || 8000);
// A port in use is no reason to fail: take a free one instead.
const server = await serve(folder, wanted).catch(() => serve(folder, 0));
const query = process.argv[4] || '';
const page = query ? `index.html${query}` : '';
console.log(`Orvexa is served at http://127.0.0.1:${server.address().port}/${page} (Ctrl+C stops it)`);
