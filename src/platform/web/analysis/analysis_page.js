// The analysis page: a data file dropped, picked or pasted is analysed by the
// companion's own code in a worker (analysis_worker.js) with the options of
// the controls; every change of a control analyses again. The files used
// are kept in the browser (file_store.js, a folder of their own) and listed
// newest first.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const FOLDER = '/analysis';
  // The chart's page: 800 x 640 with the legend beside the plot, as wide
  // as the page on a narrower screen (the legend then below).
  const CHART_WIDTH = 800;
  const CHART_HEIGHT = 640;
  const NARROW_HEIGHT = 0.85;  // of the width
  // The chart's own options, each sent with the kind it applies to only.
  const CHART_OPTIONS = { paper: 'paper', bandwidth: 'z' };
  let store = null;
  let current = null;  // {name, bytes}
  let result = null;   // the last reply with a result
  let worker = null;
  let busy = false;
  let lastId = 0;
  let choicesFilled = null;  // resolves start()'s wait for the lists
  // For the browser tests: the last request and what came of it.
  window.fiabAnalysis = { request: null, reply: null, done: 0 };

  function startWorker() {
    worker = new Worker('analysis_worker.js');
    worker.onmessage = (event) => answer(event.data);
  }

  // The lists of choices, as the companion's tables give them, each set to
  // the companion's default.
  function fillChoices(choices) {
    for (const [id, list] of Object.entries(choices)) {
      const select = $(id);
      select.append(...list.map(({ name, label }) => new Option(label, name)));
      select.value = select.dataset.default;
    }
  }

  function chartSize() {
    const room = Math.floor($('options').clientWidth);
    if (!(room < CHART_WIDTH)) return { width: CHART_WIDTH, height: CHART_HEIGHT };
    return { width: room, height: Math.round(room * NARROW_HEIGHT) };
  }

  // A chart's option can be set only with the kind it applies to.
  function enableChartOptions() {
    for (const [id, kind] of Object.entries(CHART_OPTIONS)) $(id).disabled = $('kind').value !== kind;
  }

  function words(text) { return text.split(/[\s;]+/).filter((w) => w !== ''); }

  // The companion's options as the controls give them (a field left empty is
  // an option not given).
  function requestOf(name) {
    const request = { input: name };
    for (const key of ['distribution', 'method', 'ranks', 'points', 'kind']) request[key] = $(key).value;
    for (const key of ['confidence', 'test-end', 'format', ...Object.keys(CHART_OPTIONS)]) {
      const text = $(key).value.trim();
      if (text !== '' && !$(key).disabled) request[key] = text;
    }
    const b = words($('b').value);
    if (b.length) request.b = b;
    const at = words($('at').value);
    if (at.length) request.at = at;
    return request;
  }

  function analyse() {
    if (!current) return;
    const request = requestOf(current.name);
    window.fiabAnalysis.request = request;
    // A long analysis of an earlier request is not waited for.
    if (busy) { worker.terminate(); startWorker(); }
    busy = true;
    lastId += 1;
    $('progress').textContent = 'Se analizeaza ' + current.name + '...';
    const { width, height } = chartSize();
    worker.postMessage({ id: lastId, name: current.name, bytes: current.bytes.slice(0), request,
      width, height });
  }

  function answer(reply) {
    if (reply.choices) { fillChoices(reply.choices); choicesFilled(); return; }
    if (reply.id !== lastId) return;
    if (reply.progress) { $('progress').textContent = reply.progress; return; }
    busy = false;
    window.fiabAnalysis.reply = reply;
    window.fiabAnalysis.done += 1;
    $('progress').textContent = '';
    if (reply.message !== undefined) {
      $('message').textContent = reply.message;
      $('results').hidden = true;
      result = null;
      return;
    }
    result = reply;
    $('message').textContent = '';
    $('table').textContent = reply.table;
    if (reply.svg === null) $('chart').textContent = reply.chartLabel;
    else $('chart').innerHTML = reply.svg;
    $('chart').setAttribute('aria-label', reply.chartLabel);
    $('results').hidden = false;
    $('progress').textContent = 'Analizat: ' + current.name;
  }

  async function listFiles() {
    if (!store) return;
    const files = await FiabFileStore.readAll(store);
    const names = [...files.entries()].sort((a, b) => b[1].stamp - a[1].stamp).map(([n]) => n);
    const list = $('recent');
    const chosen = list.value;
    list.replaceChildren(...names.map((name) => new Option(name, name)));
    if (names.includes(chosen)) list.value = chosen;
  }

  function use(name, bytes) {
    current = { name, bytes };
    analyse();
  }

  async function keep(name, bytes) {
    if (store) {
      await FiabFileStore.put(store, name, new Uint8Array(bytes), Date.now());
      await listFiles();
      $('recent').value = name;
    }
  }

  async function takeFile(file) {
    if (!file) return;
    let bytes;
    try {
      bytes = await file.arrayBuffer();
    } catch (error) {
      $('message').textContent = file.name + ': fisierul nu poate fi citit';
      return;
    }
    use(file.name, bytes);
    await keep(file.name, bytes);
  }

  // Pasted text becomes a new file of its own, never over one kept before.
  async function takePaste() {
    const text = $('paste').value;
    if (text.trim() === '') return;
    const bytes = new TextEncoder().encode(text.endsWith('\n') ? text : text + '\n').buffer;
    let name = 'lipit.csv';
    if (store) {
      for (let n = 1; ; ++n) {
        name = 'lipit-' + n + '.csv';
        if (await FiabFileStore.add(store, name, new Uint8Array(bytes), Date.now()) === 'added') break;
      }
      await listFiles();
      $('recent').value = name;
    }
    use(name, bytes);
  }

  async function takeKept() {
    const name = $('recent').value;
    if (!name || !store) return;
    const files = await FiabFileStore.readAll(store);
    const file = files.get(name);
    if (file) use(name, file.contents.buffer.slice(0));
  }

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function stem() { return current.name.replace(/\.[^.]*$/, ''); }

  function downloadPng() {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = result.svgWidth;
      canvas.height = result.svgHeight;
      canvas.getContext('2d').drawImage(image, 0, 0);
      canvas.toBlob((blob) => download(stem() + '.png', blob), 'image/png');
    };
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(result.svg);
  }

  function wire() {
    const drop = $('drop');
    drop.addEventListener('click', () => $('pick').click());
    drop.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); $('pick').click(); }
    });
    drop.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
    drop.addEventListener('dragleave', () => drop.classList.remove('over'));
    drop.addEventListener('drop', (event) => {
      event.preventDefault();
      drop.classList.remove('over');
      takeFile(event.dataTransfer.files[0]);
    });
    $('pick').addEventListener('change', () => takeFile($('pick').files[0]));
    $('use-paste').addEventListener('click', takePaste);
    $('recent').addEventListener('change', takeKept);
    $('recent').addEventListener('keydown', (event) => { if (event.key === 'Enter') takeKept(); });
    // The kind's options are enabled before the analysis reads them.
    $('kind').addEventListener('change', enableChartOptions);
    for (const id of ['distribution', 'method', 'ranks', 'format', 'points', 'kind', 'paper']) {
      $(id).addEventListener('change', analyse);
    }
    let typing = null;
    for (const id of ['confidence', 'test-end', 'b', 'at', 'bandwidth']) {
      $(id).addEventListener('input', () => { clearTimeout(typing); typing = setTimeout(analyse, 250); });
    }
    $('get-json').addEventListener('click', () => download(stem() + '.json', result.json));
    $('get-csv').addEventListener('click', () => download(stem() + '.csv',
      result.csv || new Blob([current.bytes], { type: 'text/csv' })));
    $('get-svg').addEventListener('click', () =>
      download(stem() + '-' + window.fiabAnalysis.request.kind + '.svg', new Blob([result.svg], { type: 'image/svg+xml' })));
    $('get-png').addEventListener('click', downloadPng);
  }

  async function start() {
    const filled = new Promise((resolve) => { choicesFilled = resolve; });
    startWorker();
    worker.postMessage({ choices: true });
    wire();
    await filled;
    enableChartOptions();
    store = await FiabFileStore.open(FOLDER);
    FiabFileStore.onChange(() => listFiles());
    await listFiles();
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('service_worker.js').catch(() => {});
    }
    window.fiabAnalysis.ready = true;
  }

  start();
})();
