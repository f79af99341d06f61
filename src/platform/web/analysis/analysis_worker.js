// The analysis page's worker: runs the companion's analysis (analysis.wasm)
// off the page's thread, so a large file never freezes the page. A message
// {id, name, bytes, request} puts the file in /files and answers with
// {id, message} or {id, json, table, chart, csv}; {progress} tells how far
// it has got.
'use strict';

importScripts('analysis.js');

const ready = FiabAnalysis({ print: () => {}, printErr: () => {} }).then((module) => {
  module.FS.mkdir('/files');
  module.FS.chdir('/files');
  return module;
});

// The reply's parts as fiab_reply_part numbers them.
const PARTS = { message: 0, json: 1, table: 2, chart: 3, csv: 4 };

let heldName = null;

self.onmessage = async (event) => {
  const { id, name, bytes, request } = event.data;
  self.postMessage({ id, progress: 'Se incarca modulul de analiza...' });
  const module = await ready;
  if (heldName !== null) module.FS.unlink('/files/' + heldName);
  module.FS.writeFile('/files/' + name, new Uint8Array(bytes));
  heldName = name;
  self.postMessage({ id, progress: 'Se analizeaza ' + bytes.byteLength + ' octeti...' });
  const status = module.ccall('fiab_analyze', 'number', ['string'], [JSON.stringify(request)]);
  const part = (n) => module.UTF8ToString(module.ccall('fiab_reply_part', 'number', ['number'], [n]));
  if (status !== 0) {
    self.postMessage({ id, message: part(PARTS.message) });
    return;
  }
  self.postMessage({ id, progress: 'Se pregatesc rezultatele...' });
  self.postMessage({
    id, json: part(PARTS.json), table: part(PARTS.table),
    chart: JSON.parse(part(PARTS.chart)), csv: part(PARTS.csv),
  });
};
