// <folha-grade>: draws a grid view of a screen (title row and number column sticky, cells with their
// style tokens, totals footer on the same columns, the model's cell editor) and forwards keys, clicks,
// the editor and the context menu as commands: a 'comando' event with {evento, args}.
const VK = { Enter: 13, Escape: 27, ArrowUp: 38, ArrowDown: 40, Insert: 45, Delete: 46, PageDown: 34,
  F4: 115, F5: 116, F7: 118, F8: 119, F11: 122 };
// Keys the browser keeps for itself unless told not to.
const RESERVADAS = new Set(['F5', 'F11', 'F4', 'F7', 'F8']);

function tecla(e) {
  if (e.key.length === 1 && e.key >= '0' && e.key <= '9') return e.key.charCodeAt(0);
  return VK[e.key] || 0;
}
const shift = (e) => (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);

class FolhaGrade extends HTMLElement {
  constructor() {
    super();
    this.grade = null;
    this.linha = 1;
    this.coluna = 1;
    this.tabIndex = 0;
    this.addEventListener('keydown', (e) => this.teclou(e));
    this.addEventListener('contextmenu', (e) => {
      if (this.grade?.modo === 'lista') return;
      e.preventDefault();
      this.menu(e);
    });
  }

  comando(evento, args) {
    // A list of a tab only shows: it sends the screen nothing.
    if (this.classList.contains('lista')) return;
    this.dispatchEvent(new CustomEvent('comando', { detail: { evento, args } }));
  }

  render(grade) {
    this.grade = grade;
    this.linha = grade.atual.linha;
    this.coluna = grade.atual.coluna;
    const n = grade.colunas.length;
    const tabela = document.createElement('div');
    // A list view (a consultation's report list) only shows: no current cell, no commands.
    const lista = grade.modo === 'lista';
    tabela.className = lista ? 'grade lista' : 'grade';
    tabela.style.setProperty('--colunas', n);
    tabela.setAttribute('role', 'grid');
    const celula = (c, classes, r, col) => {
      const d = document.createElement('div');
      d.className = ['celula', ...classes, ...c.estilo].join(' ');
      d.textContent = c.texto;
      d.title = c.texto;
      if (r !== undefined) {
        d.dataset.linha = r;
        d.dataset.coluna = col;
        d.setAttribute('role', 'gridcell');
      }
      if (r !== undefined && !lista) {
        d.addEventListener('click', () => this.comando('selecionar', { linha: r, coluna: col }));
        d.addEventListener('dblclick', () => this.comando('tecla', { tecla: 13, linha: r, coluna: col }));
      }
      return d;
    };
    grade.colunas.forEach((c) => tabela.append(celula(c, ['titulo'])));
    grade.linhas.forEach((l, i) => {
      l.celulas.forEach((c, col) => {
        const d = celula(c, [], i + 1, col);
        d.dataset.chave = l.chave;
        tabela.append(d);
      });
    });
    grade.rodape.forEach((c) => tabela.append(celula(c, ['rodape'])));
    this.replaceChildren(tabela);
    this.marca();
    if (grade.editor) this.editor(grade.editor);
  }

  marca() {
    this.querySelectorAll('.atual').forEach((d) => d.classList.remove('atual'));
    this.querySelector(`[data-linha="${this.linha}"][data-coluna="${this.coluna}"]`)?.classList.add('atual');
  }

  editor(ed) {
    const alvo = this.querySelector(`[data-linha="${ed.linha}"][data-coluna="${ed.coluna}"]`);
    if (!alvo) return;
    const input = document.createElement('input');
    input.className = 'editor-celula';
    input.name = ed.nome;
    input.setAttribute('inputmode', 'decimal');
    input.value = ed.texto;
    alvo.replaceChildren(input);
    input.focus();
    if (ed.caret < 0) input.select();
    else input.setSelectionRange(ed.caret, ed.caret);
    input.addEventListener('keydown', (e) => {
      e.stopPropagation();
      const k = tecla(e);
      if (k === 13 || k === 27 || k === 38 || k === 40 || k === 118) {
        e.preventDefault();
        this.comando('editor', { texto: input.value, tecla: k, shift: shift(e) });
      }
    });
  }

  teclou(e) {
    if (!this.grade || this.grade.modo === 'lista') return;
    const linhas = this.grade.linhas.length, colunas = this.grade.colunas.length;
    // The arrows move the current cell here; it goes with the next command.
    if (e.key === 'ArrowUp' || e.key === 'ArrowDown' || e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      e.preventDefault();
      if (e.key === 'ArrowUp') this.linha = Math.max(1, this.linha - 1);
      if (e.key === 'ArrowDown') this.linha = Math.min(linhas, this.linha + 1);
      if (e.key === 'ArrowLeft') this.coluna = Math.max(0, this.coluna - 1);
      if (e.key === 'ArrowRight') this.coluna = Math.min(colunas - 1, this.coluna + 1);
      this.marca();
      return;
    }
    if (e.ctrlKey && (e.key === 'r' || e.key === 'R')) {
      e.preventDefault();
      this.comando('menu', { item: 'pmi_RefAux' });
      return;
    }
    // The detail view: Ctrl+T as on the desktop, Alt+T where the browser keeps Ctrl+T for its tabs.
    if ((e.ctrlKey || e.altKey) && (e.key === 't' || e.key === 'T')) {
      e.preventDefault();
      this.comando('menu', { item: 'pmi_Detalhe' });
      return;
    }
    const k = tecla(e);
    if (!k) return;
    if (RESERVADAS.has(e.key) || k === 34 || e.key.length === 1) e.preventDefault();
    this.comando('tecla', { tecla: k, shift: shift(e), linha: this.linha, coluna: this.coluna });
  }

  menu(e) {
    document.querySelector('.menu-grade')?.remove();
    const m = document.createElement('div');
    m.className = 'menu-grade';
    m.style.left = `${e.clientX}px`;
    m.style.top = `${e.clientY}px`;
    for (const item of this.grade.menu) {
      if (item.texto === '-') { m.append(document.createElement('hr')); continue; }
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = (item.marcado ? '✓ ' : '') + item.texto + (item.atalho ? `  ${item.atalho}` : '');
      b.disabled = !item.habilitado;
      b.addEventListener('click', () => { m.remove(); this.comando('menu', { item: item.nome }); });
      m.append(b);
    }
    document.body.append(m);
    const fecha = (ev) => { if (!m.contains(ev.target)) { m.remove(); document.removeEventListener('mousedown', fecha); } };
    document.addEventListener('mousedown', fecha);
  }
}

customElements.define('folha-grade', FolhaGrade);
