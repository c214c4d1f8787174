// The registration of a company's included pay item: every edit sends its entering, its text and its
// leaving, so that the screen checks the dates as they are typed; the snapshot tells the focus back.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import { ligaBuscas } from './busca.js';
import { Tela } from './tela.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const q = new URLSearchParams(location.search);

const render = tela.render.bind(tela);
let ultimoFoco = '';
const textos = {};
let movendo = false;
tela.render = (s) => {
  render(s);
  raiz.querySelector('[data-titulo]').textContent = s.titulo;
  // An edit takes the screen's text only when the screen changed it (a 0 emptied, a row loaded): what
  // the clerk is typing, not yet sent, is not overwritten by an older snapshot.
  for (const el of raiz.querySelectorAll('[data-campo]')) {
    const c = s.controles[el.dataset.campo];
    if (!c) continue;
    if (textos[el.dataset.campo] !== c.texto) el.value = c.texto || '';
    textos[el.dataset.campo] = c.texto;
  }
  // A refused date gives the focus back to its edit: the focus moves only when the screen asked anew.
  const pedido = s.controles.focoPedido;
  const foco = pedido && pedido.vez !== ultimoFoco && raiz.querySelector(`[data-campo="${pedido.controle}"]`);
  if (pedido) ultimoFoco = pedido.vez;
  // The edit the focus had moved on to is not left: the screen kept the clerk in the refused one.
  if (foco && document.activeElement !== foco) {
    movendo = true;
    foco.focus();
    movendo = false;
  }
};

const envia = tela.envia.bind(tela);
for (const el of raiz.querySelectorAll('[data-campo]')) {
  if (el.disabled) continue;
  // A message box taking the focus, and giving it back, neither leaves nor enters the edit.
  el.addEventListener('focus', (e) => { if (!e.relatedTarget?.closest('dialog')) envia(el.dataset.campo, 'entrar', {}); });
  el.addEventListener('blur', (e) => {
    if (movendo || e.relatedTarget?.closest('dialog') || document.querySelector('dialog[open]')) return;
    envia(el.dataset.campo, 'alterar', { texto: el.value });
    envia(el.dataset.campo, 'sair', {});
  });
}
raiz.querySelector('[data-filtros]').addEventListener('submit', (e) => e.preventDefault());

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    if (r.status === 200) return tela.render(r.dados);
  }
  const r = await api.abreTela('TfrLanc_Verbas_Sim_Empresa', q.get('empresa') ? { empresa: q.get('empresa') } : {});
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  tela.render(r.dados);
}
ligaBuscas(raiz, () => tela.snapshot && tela.snapshot.id, envia);
inicia();
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);
