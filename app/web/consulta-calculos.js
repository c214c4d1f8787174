// "Consulta de cálculos": the stored payrolls' tree (company → employee → month) beside the pay items of
// the chosen node, its totals and bases. A base's label opens "Consulta de Bases" of the node over the
// page. Opens the screen named in the address (?tela=ID after a reload, else ?classe=&empresa=&referencia=).
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';
import './folha-arvore.js';
import { Tela } from './tela.js';
import { divisor } from './divisor.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const q = new URLSearchParams(location.search);
const referencia = raiz.querySelector('[data-referencia]');

// The filter, situation and order menus as buttons, the ticked item pressed.
function menus(s) {
  const lugar = raiz.querySelector('[data-menus]');
  lugar.replaceChildren(...['pmFiltro', 'pmFiltrosColaborador', 'pmOrdem'].map((id) => {
    const grupo = document.createElement('span');
    grupo.className = 'menu-botoes';
    grupo.dataset.menu = id;
    for (const item of s.controles[id]?.menu || []) {
      if (item.texto === '-') continue;
      const b = Object.assign(document.createElement('button'), { type: 'button', textContent: item.texto, disabled: !item.habilitado });
      b.setAttribute('aria-pressed', String(Boolean(item.marcado)));
      b.addEventListener('click', () => tela.comanda(id, 'menu', { item: item.nome }));
      grupo.append(b);
    }
    return grupo;
  }));
}

const render = tela.render.bind(tela);
tela.render = (s) => {
  render(s);
  if (document.activeElement !== referencia) referencia.value = s.controles.edReferencia?.texto || '';
  menus(s);
};
// The pay items only show: a click or a key stays in the page; the grid's menu is the screen's pmGrid.
raiz.addEventListener('comando', (e) => {
  if (e.target.dataset.controle !== 'grGrid') return;
  e.stopPropagation();
  if (e.detail.evento === 'menu') tela.comanda('pmGrid', 'menu', e.detail.args);
}, true);
referencia.addEventListener('change', () => tela.envia('edReferencia', 'alterar', { texto: referencia.value }));
divisor(raiz.querySelector('.divisao'));

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    if (r.status === 200) return tela.render(r.dados);
  }
  const parametros = {};
  for (const nome of ['empresa', 'referencia']) if (q.get(nome)) parametros[nome] = q.get(nome);
  const r = await api.abreTela(q.get('classe') || 'TfrConsultaFolhaNormal_Treeview', parametros);
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  tela.render(r.dados);
}
inicia();
// The session stays open while the page is: the snapshot is also the heartbeat.
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);
