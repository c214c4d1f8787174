// The employee record cards: the consultations (overtime, variable pay, FGTS, IR) as a tree of employees
// beside the chosen card's months with its "TOTAL" and "TOTAL 13º" lines, filtered by year in the filter
// dialog; and the overtime and variable-pay card entry, where a month's amount is typed (double-click a
// cell, or the form below for a month or pay item the card has not got yet) and the year saved.
// Opens the screen named in the address (?tela=ID after a reload, else ?classe=&colaborador=&ano=).
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';
import './folha-arvore.js';
import { Tela } from './tela.js';
import { divisor } from './divisor.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const q = new URLSearchParams(location.search);
const filtro = raiz.querySelector('[data-filtro]');
const consulta = raiz.querySelector('[data-modo="consulta"]');
const digitacao = raiz.querySelector('[data-modo="digitacao"]');
const ficha = raiz.querySelector('[data-controle="lvItensFicha"]');

// The grids only show: their clicks and keys stay in the page.
raiz.addEventListener('comando', (e) => {
  if (e.target.tagName === 'FOLHA-GRADE') e.stopPropagation();
}, true);

// An edit of the screen: its text goes to the model when it changes.
function campos(secao, prefixo, s) {
  secao.querySelectorAll('[data-campo]').forEach((input) => {
    const c = s.controles[prefixo + input.dataset.campo];
    if (!c) return;
    if (document.activeElement !== input) input.value = c.texto;
    input.disabled = !c.habilitado;
  });
}
for (const input of consulta.querySelectorAll('[data-campo]'))
  input.addEventListener('change', () => tela.envia(`filtro_${input.dataset.campo}`, 'alterar', { texto: input.value }));
for (const input of digitacao.querySelectorAll('[data-campo]'))
  input.addEventListener('change', () => tela.envia(input.dataset.campo, 'alterar', { texto: input.value }));
filtro.addEventListener('cancel', (e) => { e.preventDefault(); tela.comanda('filtro_spCancelar', 'clicar', {}); });

const render = tela.render.bind(tela);
tela.render = (s) => {
  render(s);
  const entrada = Boolean(s.controles.lvItensFicha);
  consulta.hidden = entrada;
  digitacao.hidden = !entrada;
  if (entrada) return campos(digitacao, '', s);
  raiz.querySelector('[data-titulo-arvore]').textContent = s.controles.tvGrupos.titulo || '';
  const t13 = raiz.querySelector('[data-controle="sgeTotais13"]');
  t13.hidden = !s.controles.sgeTotais13;
  if (s.controles.filtro) {
    raiz.querySelector('[data-titulo-filtro]').textContent = s.controles.filtro.titulo;
    campos(filtro, 'filtro_', s);
    if (!filtro.open) filtro.showModal();
  } else if (filtro.open) filtro.close();
};

// A month's amount typed in its cell: the column is the pay item, the row the month.
ficha.addEventListener('dblclick', (e) => {
  const cel = e.target.closest('.celula[data-linha]');
  const grade = tela.snapshot?.controles.lvItensFicha;
  if (!cel || !grade || Number(cel.dataset.coluna) < 1) return;
  const verba = Number(grade.colunas[Number(cel.dataset.coluna)].texto);
  const referencia = Number(grade.linhas[Number(cel.dataset.linha) - 1].chave);
  const input = Object.assign(document.createElement('input'), { className: 'editor-celula', value: cel.textContent });
  input.setAttribute('inputmode', 'decimal');
  cel.replaceChildren(input);
  input.focus();
  input.select();
  input.addEventListener('keydown', (ev) => {
    if (ev.key === 'Enter') { ev.preventDefault(); tela.envia('lvItensFicha', 'alterar', { verba, referencia, texto: input.value }); }
    if (ev.key === 'Escape') { ev.preventDefault(); tela.render(tela.snapshot); }
  });
});
raiz.querySelector('[data-inclui]').addEventListener('submit', (e) => {
  e.preventDefault();
  const f = e.target;
  tela.envia('lvItensFicha', 'alterar', { verba: Number(f.verba.value), referencia: Number(f.referencia.value), texto: f.texto.value });
});
divisor(raiz.querySelector('.divisao'));

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    if (r.status === 200) return tela.render(r.dados);
  }
  const parametros = {};
  for (const nome of ['empresa', 'colaborador', 'ano']) if (q.get(nome)) parametros[nome] = q.get(nome);
  // From the launcher: the year of its month (AAAAMM).
  if (!parametros.ano && /^\d{6}$/.test(q.get('referencia') || '')) parametros.ano = q.get('referencia').slice(0, 4);
  const r = await api.abreTela(q.get('classe') || 'TfrConsultaFichaHETreeview', parametros);
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  tela.render(r.dados);
}
inicia();
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);
