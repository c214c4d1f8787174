// "Consulta de Bases" of a stored month: the list of the active tab (INSS, FGTS, GRRF, IRRF, RAIS, family
// allowance, PIS) with the tabs below. Over the stored payrolls' tree (?tela=ID) or by itself
// (?empresa=&colaborador=&referencia=&tipo=).
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';

const raiz = document.getElementById('tela');
const q = new URLSearchParams(location.search);
let snapshot = null;
let ocupada = false;
const LISTA = { tsINSS: 'lvINSS', tsFGTS: 'lvFGTS', tsGRRF: 'lvGRRF', tsIRRF: 'lvIRRF', tsRais: 'lvRais',
  tsSalFamilia: 'lvSalFamilia', tsPIS: 'lvPIS' };

const ui = { mensagem: dialogo.mensagem, pergunta: dialogo.pergunta, erro: dialogo.erro, progresso: () => {}, tela: (s) => render(s) };

async function comanda(controle, evento, args) {
  if (!snapshot || ocupada) return;
  ocupada = true;
  try { await api.comanda(snapshot, controle, evento, args, ui); } finally { ocupada = false; }
}

function render(s) {
  snapshot = s;
  document.title = s.titulo;
  raiz.dataset.versao = s.versao;
  const abas = s.controles.pgcBases;
  const nome = LISTA[abas.ativa];
  // Parsed, not created: the element sets its own attributes when it is built.
  const molde = document.createElement('template');
  molde.innerHTML = `<folha-grade class="lista" data-controle="${nome}"></folha-grade>`;
  const g = document.importNode(molde.content, true).firstElementChild;
  g.render(s.controles[nome]);
  raiz.querySelector('[data-aba-conteudo]').replaceChildren(g);
  const nav = raiz.querySelector('[data-abas="pgcBases"]');
  nav.replaceChildren(...abas.abas.split(';').map((a) => {
    const [aba, titulo] = a.split('=');
    const b = Object.assign(document.createElement('button'), { type: 'button', textContent: titulo });
    b.setAttribute('role', 'tab');
    b.dataset.aba = aba;
    b.setAttribute('aria-selected', String(aba === abas.ativa));
    b.addEventListener('click', () => { if (aba !== abas.ativa) comanda('pgcBases', 'selecionar', { aba }); });
    return b;
  }));
}

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    return r.status === 200 ? render(r.dados) : dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  }
  const parametros = {};
  for (const n of ['empresa', 'colaborador', 'referencia', 'tipo']) if (q.get(n)) parametros[n] = q.get(n);
  const r = await api.abreTela('TfrConsultaBases', parametros);
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  render(r.dados);
}
inicia();
