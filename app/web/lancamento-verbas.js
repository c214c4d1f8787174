// The registration of a company's included pay item: every edit sends its entering, its text and its
// leaving, so that the screen checks the dates as they are typed; the snapshot tells the focus back.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import { Tela } from './tela.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const q = new URLSearchParams(location.search);

const render = tela.render.bind(tela);
tela.render = (s) => {
  render(s);
  raiz.querySelector('[data-titulo]').textContent = s.titulo;
  for (const el of raiz.querySelectorAll('[data-campo]')) {
    const c = s.controles[el.dataset.campo];
    if (!c) continue;
    if (document.activeElement !== el) el.value = c.texto || '';
  }
  // A refused date gives the focus back to its edit.
  const foco = s.foco && raiz.querySelector(`[data-campo="${s.foco}"]`);
  if (foco && document.activeElement !== foco) foco.focus();
};

for (const el of raiz.querySelectorAll('[data-campo]')) {
  if (el.disabled) continue;
  el.addEventListener('focus', () => tela.comanda(el.dataset.campo, 'entrar', {}));
  el.addEventListener('blur', async () => {
    await tela.comanda(el.dataset.campo, 'alterar', { texto: el.value });
    await tela.comanda(el.dataset.campo, 'sair', {});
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
inicia();
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);
