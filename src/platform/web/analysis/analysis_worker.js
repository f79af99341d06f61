// The analysis page's worker: runs the companion's analysis (analysis.wasm)
// off the page's thread, so a large file never freezes the page. A message
// {choices: true} answers with {choices}, the lists of the page's controls
// as the companion's tables give them; {id, name, bytes, request, width,
// height} puts the file in /files and answers with {id, message} or {id,
// table, svg, svgWidth, svgHeight, chartLabel, json, chart, csv}; {progress}
// tells how far it has got. The chart is drawn here (chart_svg.js, one mark
// where marks fall on one another), so the page gets a picture of a few
// thousand marks however many units there are; the JSON, the chart model and
// the CSV, tens of megabytes for a million units, go as Blobs, which the
// page passes on without reading.
'use strict';

importScripts('analysis.js', 'chart_svg.js');

const ready = FiabAnalysis({ print: () => {}, printErr: () => {} }).then((module) => {
  module.FS.mkdir('/files');
  module.FS.chdir('/files');
  return module;
});

// The reply's parts as fiab_reply_part numbers them.
const PARTS = { message: 0, json: 1, table: 2, chart: 3, csv: 4 };

let heldName = null;

function bytesOf(module, part) {
  const start = module.ccall('fiab_reply_part', 'number', ['number'], [part]);
  return module.HEAPU8.subarray(start, module.HEAPU8.indexOf(0, start));
}

self.onmessage = async (event) => {
  if (event.data.choices) {
    const module = await ready;
    const text = module.UTF8ToString(module.ccall('fiab_choices', 'number', [], []));
    self.postMessage({ choices: JSON.parse(text) });
    return;
  }
  const { id, name, bytes, request, width, height } = event.data;
  self.postMessage({ id, progress: 'Se incarca modulul de analiza...' });
  const module = await ready;
  if (heldName !== null) module.FS.unlink('/files/' + heldName);
  module.FS.writeFile('/files/' + name, new Uint8Array(bytes));
  heldName = name;
  self.postMessage({ id, progress: 'Se analizeaza ' + bytes.byteLength + ' octeti...' });
  const status = module.ccall('fiab_analyze', 'number', ['string'], [JSON.stringify(request)]);
  const text = (part) => new TextDecoder().decode(bytesOf(module, part));
  if (status !== 0) {
    self.postMessage({ id, message: text(PARTS.message) });
    return;
  }
  self.postMessage({ id, progress: 'Se deseneaza graficul...' });
  const chartBytes = bytesOf(module, PARTS.chart);
  const chart = JSON.parse(new TextDecoder().decode(chartBytes));
  const blob = (part, type) => new Blob([bytesOf(module, part)], { type });
  const drawn = chart.refused === undefined ? ChartSvg.render(chart, width, height) : null;
  self.postMessage({
    id,
    table: text(PARTS.table),
    svg: drawn && drawn.svg,
    svgWidth: drawn && drawn.width,
    svgHeight: drawn && drawn.height,
    chartLabel: chart.refused === undefined ? chart.title : chart.refused,
    json: blob(PARTS.json, 'application/json'),
    chart: new Blob([chartBytes], { type: 'application/json' }),
    csv: bytesOf(module, PARTS.csv).length ? blob(PARTS.csv, 'text/csv') : null,
  });
};
