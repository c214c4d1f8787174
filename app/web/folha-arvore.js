// <folha-arvore>: draws a check tree of a screen ({"tipo": "arvore", "nos": [{chave, texto, marcado,
// expandido, filhos}]}) and forwards a tick as a 'comando' event {evento: 'marcar', args: {no, marcado}}.
// The model decides what a tick does to the other nodes; the next snapshot shows it.
// With the attribute `selecao` it is a plain tree view (a consultation's groups): a node is chosen, not
// ticked, as {evento: 'selecionar', args: {chave}}, and the tree's `selecionado` node is marked.
class FolhaArvore extends HTMLElement {
  constructor() {
    super();
    this.arvore = null;
    this.abertos = new Set();
  }

  render(arvore) {
    this.arvore = arvore;
    const lista = this.nivel(arvore.nos || []);
    lista.setAttribute('role', 'tree');
    this.replaceChildren(lista);
  }

  nivel(nos) {
    const ul = document.createElement('ul');
    ul.className = 'arvore';
    for (const n of nos) {
      const li = document.createElement('li');
      li.setAttribute('role', 'treeitem');
      li.dataset.chave = n.chave;
      const aberto = this.abertos.has(n.chave) || (n.expandido && !this.abertos.has(`-${n.chave}`));
      const linha = document.createElement('div');
      linha.className = 'no';
      const seta = document.createElement('button');
      seta.type = 'button';
      seta.className = 'seta';
      seta.textContent = n.filhos.length ? (aberto ? '▾' : '▸') : '';
      seta.disabled = !n.filhos.length;
      seta.addEventListener('click', () => {
        if (aberto) { this.abertos.delete(n.chave); this.abertos.add(`-${n.chave}`); }
        else { this.abertos.add(n.chave); this.abertos.delete(`-${n.chave}`); }
        this.render(this.arvore);
      });
      linha.append(seta, this.hasAttribute('selecao') ? this.escolha(n, li) : this.caixa(n));
      li.append(linha);
      if (n.filhos.length && aberto) li.append(this.nivel(n.filhos));
      ul.append(li);
    }
    return ul;
  }

  caixa(n) {
    const caixa = document.createElement('input');
    caixa.type = 'checkbox';
    caixa.checked = n.marcado;
    caixa.addEventListener('change', () => this.dispatchEvent(new CustomEvent('comando', {
      detail: { evento: 'marcar', args: { no: n.chave, marcado: caixa.checked ? 1 : 0 } } })));
    const rotulo = document.createElement('label');
    rotulo.append(caixa, ` ${n.texto}`);
    return rotulo;
  }

  escolha(n, li) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = ['rotulo', ...(n.estilo || [])].join(' ');
    b.textContent = n.texto;
    const escolhido = n.chave === this.arvore.selecionado;
    li.setAttribute('aria-selected', String(escolhido));
    b.disabled = this.arvore.habilitada === false;
    b.addEventListener('click', () => {
      if (!escolhido) this.dispatchEvent(new CustomEvent('comando', { detail: { evento: 'selecionar', args: { chave: n.chave } } }));
    });
    return b;
  }
}

customElements.define('folha-arvore', FolhaArvore);
