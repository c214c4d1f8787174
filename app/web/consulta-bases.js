// "Consulta de bases", a child of the individual calculation screen: the tab the model has active with
// its list views (the grid in list mode), the tabs at the bottom, Ctrl+Shift+G for the export when the
// customisation allows it, and the download of BASES.txt.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';

const raiz = document.getElementById('tela');
const id = new URLSearchParams(location.search).get('tela');
let snapshot = null;
let ocupada = false;
// What each tab holds: its list views, or inner tabs with theirs.
const CONTEUDO = {
  tsINSS: ['lvINSS'], tsFGTS: ['lvFGTS'], tsIRRF: ['lvIRRF'], tsIRRFRRA: ['lvlIRRFRRA'], tsRais: ['lvRais'],
  tsSalFamilia: ['lvSalFamilia'], tsPIS: ['lvPIS'],
  tsINSSDetNormal: ['lvINSSDetNormal', 'lbInfoINSSDetNormal', 'pnRodapeINSSDetNormal'],
  tsINSSDet13: ['lvINSSDet13', 'lbInfoINSSDet13', 'pnRodapeINSSDet13'],
  tsIRRFDetNormal: ['lvIrrfDetalhado'], tsIRRFDet13: ['lvIRRFDetalhado13'], tsIRRFFerDet: ['lvIRRFFeriasDetalhado'],
};
const INTERNAS = { tsINSSDet: 'pgcINSSDet', tsIRRFDetalhado: 'pgcIRRFDetalhado' };
let internaIR = 'tsIRRFDetNormal';

const ui = {
  mensagem: dialogo.mensagem, pergunta: dialogo.pergunta, erro: dialogo.erro, progresso: () => {},
  tela: (s) => render(s),
};

async function comanda(controle, evento, args) {
  if (!snapshot || ocupada) return;
  ocupada = true;
  try { await api.comanda(snapshot, controle, evento, args, ui); } finally { ocupada = false; }
}

const abas = (c) => (c.abas ? c.abas.split(';').map((a) => a.split('=')) : []);

function barra(nome, ativa, aoEscolher) {
  const nav = document.createElement('nav');
  nav.className = 'abas';
  nav.dataset.abas = nome;
  nav.setAttribute('role', 'tablist');
  for (const [aba, titulo] of abas(snapshot.controles[nome])) {
    const b = document.createElement('button');
    b.type = 'button';
    b.setAttribute('role', 'tab');
    b.dataset.aba = aba;
    b.textContent = titulo;
    b.setAttribute('aria-selected', String(aba === ativa));
    b.addEventListener('click', () => aoEscolher(aba));
    nav.append(b);
  }
  return nav;
}

function conteudo(aba) {
  const partes = [];
  for (const nome of CONTEUDO[aba] || []) {
    const c = snapshot.controles[nome];
    if (!c) continue;
    if (c.tipo === 'grade') {
      // Parsed, not created: the element sets its own attributes when it is built.
      const molde = document.createElement('template');
      molde.innerHTML = `<folha-grade data-controle="${nome}"></folha-grade>`;
      const g = document.importNode(molde.content, true).firstElementChild;
      document.adoptNode(g);
      g.render(c);
      partes.push(g);
    } else if (c.visivel) {
      const p = document.createElement('p');
      p.className = nome.startsWith('pnRodape') ? 'rodape-inss' : 'info';
      p.dataset.controle = nome;
      p.textContent = c.texto;
      partes.push(p);
    }
  }
  return partes;
}

function render(s) {
  snapshot = s;
  document.title = s.titulo;
  raiz.dataset.versao = s.versao;
  const ativa = s.controles.pgcBases.ativa;
  const secao = raiz.querySelector('[data-aba-conteudo]');
  const interna = INTERNAS[ativa];
  if (interna === 'pgcINSSDet') {
    const c = s.controles.pgcINSSDet;
    secao.replaceChildren(...conteudo(c.ativa),
      ...(c.visivel ? [barra('pgcINSSDet', c.ativa, (a) => comanda('pgcINSSDet', 'selecionar', { aba: a }))] : []));
  } else if (interna === 'pgcIRRFDetalhado') {
    const visiveis = abas(s.controles.pgcIRRFDetalhado).map(([a]) => a);
    if (!visiveis.includes(internaIR)) internaIR = visiveis[0];
    secao.replaceChildren(...conteudo(internaIR),
      barra('pgcIRRFDetalhado', internaIR, (a) => { internaIR = a; render(snapshot); }));
  } else secao.replaceChildren(...conteudo(ativa));
  raiz.querySelector('[data-abas="pgcBases"]').replaceWith(barra('pgcBases', ativa, (a) => comanda('pgcBases', 'selecionar', { aba: a })));
  const link = raiz.querySelector('[data-exportacao]');
  link.hidden = !s.controles.exportacao.visivel;
  link.href = api.arquivo(s.id, 'BASES.txt');
}

document.addEventListener('keydown', (e) => {
  if (e.ctrlKey && e.shiftKey && (e.key === 'G' || e.key === 'g')) {
    e.preventDefault();
    comanda('form', 'tecla', { tecla: 71, shift: 5 });
  }
});

api.tela(id).then((r) => (r.status === 200 ? render(r.dados) : dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`)));
