// The general calculation page: the filter edits are the screen's (typed text sent on leaving them),
// "Executar" runs the month with its progress and cancel, the end event's count and list are shown.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import { ligaBuscas } from './busca.js';
import { Tela } from './tela.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const q = new URLSearchParams(location.search);

// The edits take the snapshot's texts and state; the rest is the shared binding's.
const render = tela.render.bind(tela);
tela.render = (s) => {
  render(s);
  for (const el of raiz.querySelectorAll('[data-campo]')) {
    const c = s.controles[el.dataset.campo];
    if (!c) continue;
    if (document.activeElement !== el) el.value = c.texto || '';
    el.disabled = !c.habilitado;
  }
};

const resultado = raiz.querySelector('[data-resultado]');

const envia = tela.envia.bind(tela);
for (const el of raiz.querySelectorAll('[data-campo]')) {
  el.addEventListener('change', () => {
    envia(el.dataset.campo, 'alterar', { texto: el.value });
    envia(el.dataset.campo, 'sair', {});
  });
}
raiz.querySelector('[data-filtros]').addEventListener('submit', (e) => e.preventDefault());

// The end event of a run tells how many were calculated and its entries.
tela.ui.concluida = (ev) => {
  if (ev.calculados === undefined) return;
  resultado.textContent = `${ev.calculados} colaboradores calculados; ${ev.inconsistencias.length} inconsistências.`;
  const lista = raiz.querySelector('[data-inconsistencias]');
  lista.replaceChildren(...ev.inconsistencias.map((i) =>
    Object.assign(document.createElement('li'), { textContent: i.texto, className: i.tipo })));
};

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    if (r.status === 200) return tela.render(r.dados);
  }
  const parametros = {};
  for (const nome of ['empresa', 'referencia']) if (q.get(nome)) parametros[nome] = q.get(nome);
  const r = await api.abreTela(q.get('classe') || 'TfrCalculoGeralFolhaNormal', parametros);
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  tela.render(r.dados);
}
ligaBuscas(raiz, () => tela.snapshot && tela.snapshot.id, envia);
inicia();
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);
