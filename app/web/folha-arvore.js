// <folha-arvore>: draws a check tree of a screen ({"tipo": "arvore", "nos": [{chave, texto, marcado,
// expandido, filhos}]}) and forwards a tick as a 'comando' event {evento: 'marcar', args: {no, marcado}}.
// The model decides what a tick does to the other nodes; the next snapshot shows it.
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
      const caixa = document.createElement('input');
      caixa.type = 'checkbox';
      caixa.checked = n.marcado;
      caixa.addEventListener('change', () => this.dispatchEvent(new CustomEvent('comando', {
        detail: { evento: 'marcar', args: { no: n.chave, marcado: caixa.checked ? 1 : 0 } } })));
      const rotulo = document.createElement('label');
      rotulo.append(caixa, ` ${n.texto}`);
      linha.append(seta, rotulo);
      li.append(linha);
      if (n.filhos.length && aberto) li.append(this.nivel(n.filhos));
      ul.append(li);
    }
    return ul;
  }
}

customElements.define('folha-arvore', FolhaArvore);
