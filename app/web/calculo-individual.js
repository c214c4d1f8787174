// The individual calculation page: opens the screen named in the address (?tela=ID after a reload, else
// ?classe=&colaborador=&referencia=) and keeps its id in the address so a reload finds the same session.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import { ligaBuscas } from './busca.js';
import './folha-grade.js';
import { Tela } from './tela.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const q = new URLSearchParams(location.search);

// The company and employee edits show the screen's; they list what the clerk types, their F4 and F9
// open their tables' screens, and another code chosen opens that month in a screen of its own (this
// one holds one employee's month, changed or not).
const render = tela.render.bind(tela);
tela.render = (s) => {
  render(s);
  for (const el of raiz.querySelectorAll('[data-campo]')) {
    const c = s.controles[el.dataset.campo];
    if (c && document.activeElement !== el) el.value = c.texto || '';
  }
};
const edits = raiz.querySelector('[data-edits]');
edits.addEventListener('submit', (e) => e.preventDefault());
for (const el of edits.querySelectorAll('[data-campo]')) {
  el.addEventListener('change', () => {
    const s = tela.snapshot;
    const atual = s && s.controles[el.dataset.campo];
    const codigo = el.value.trim();
    if (!atual || codigo === (atual.texto || '') || !/^[0-9]{1,8}$/.test(codigo)) return;
    const outro = new URLSearchParams({ classe: s.classe });
    if (q.get('referencia')) outro.set('referencia', q.get('referencia'));
    outro.set('empresa', el.dataset.campo === 'edCODEMP' ? codigo : s.controles.edCODEMP.texto);
    outro.set('colaborador', el.dataset.campo === 'edCODCOL' ? codigo : s.controles.edCODCOL.texto);
    el.value = atual.texto || '';
    window.open(`?${outro}`, '_blank');
  });
}
ligaBuscas(raiz, () => tela.snapshot && tela.snapshot.id, (c, e, a) => tela.comanda(c, e, a));

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    if (r.status === 200) return tela.render(r.dados);
  }
  const parametros = {};
  for (const nome of ['empresa', 'colaborador', 'referencia']) if (q.get(nome)) parametros[nome] = q.get(nome);
  const r = await api.abreTela(q.get('classe') || 'TfrCalculoIndividualFolhaNormal', parametros);
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  tela.render(r.dados);
  document.querySelector('folha-grade').focus();
}
inicia();
// The session stays open while the page is: the snapshot is also the heartbeat.
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);
